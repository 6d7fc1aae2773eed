#include "frmadminconfig.h"

#include "frmmode.h"
#include "platform/msgbox.h"
#include "designsize.h"
#include "platform/twips.h"
#include "platform/windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QGroupBox* frame(const QString& name, const QString& title, QWidget* parent, QRect r) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    f->setGeometry(r);
    return f;
}

// Labels wrap within the room left of their boxes.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1640) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    const int w = Twips::px(width);
    l->setGeometry(Twips::px(left), Twips::px(top), w, l->heightForWidth(w));
    return l;
}

// A label that wraps to more lines than its place allows moves up rather than run into
// the label below it, keeping a small gap so its last line does not read as part of the
// next label; the labels above it make way in turn.
void keepApart(const QList<QLabel*>& column) {
    const int gap = Twips::px(60);
    for (qsizetype i = column.size() - 2; i >= 0; --i) {
        QLabel* l = column[i];
        const int overlap = l->geometry().bottom() + 1 + gap - column[i + 1]->y();
        if (overlap > 0) l->move(l->x(), std::max(0, l->y() - overlap));
    }
}

QLineEdit* box(const QString& name, QWidget* parent, QRect r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setReadOnly(true);
    return e;
}

QCheckBox* check(const QString& name, QWidget* parent, int left, int top) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setGeometry(Twips::px(left), Twips::px(top), Twips::px(375), Twips::px(375));
    return c;
}
}  // namespace

frmAdminConfig::frmAdminConfig() {
    setObjectName(QStringLiteral("frmAdminConfig"));
    setWindowTitle(QStringLiteral("Exam Configuration"));
    setModal(false);
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));  // every control is 11.25 pt in the design
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));  // the system's active-border colour
    setPalette(pal);
    setAutoFillBackground(true);
    SetupWindows::fixDesignSize(this, Twips::size(9735, 6270));

    QGroupBox* config = frame(QStringLiteral("fraConfig"), QStringLiteral("Configuration"), this, Twips::rect(240, 120, 4935, 5175));
    QList<QLabel*> column;
    column << label(QStringLiteral("Exam Name"), config, 240, 360);
    txtExamName = box(QStringLiteral("txtExamName"), config, Twips::rect(1920, 360, 2775, 375));
    column << label(QStringLiteral("Number of Exams"), config, 240, 960);
    txtNumOfExams = box(QStringLiteral("txtNumOfExams"), config, Twips::rect(1920, 960, 2775, 375));
    column << label(QStringLiteral("Number of Questions Per Exam"), config, 240, 1800);
    txtNoOfQues = box(QStringLiteral("txtNoOfQues"), config, Twips::rect(1920, 1920, 2775, 375));
    column << label(QStringLiteral("Pass Percentage"), config, 240, 2760);
    txtPassPer = box(QStringLiteral("txtPassPer"), config, Twips::rect(1920, 2760, 2775, 375));
    column << label(QStringLiteral("Maximum Time Allowed"), config, 240, 3360);
    txtMaxTime = box(QStringLiteral("txtMaxTime"), config, Twips::rect(1920, 3480, 2775, 375));
    column << label(QStringLiteral("Maximum Score"), config, 240, 4200);
    txtMaxScore = box(QStringLiteral("txtMaxScore"), config, Twips::rect(1920, 4320, 2775, 375));
    keepApart(column);

    QGroupBox* weights = frame(QStringLiteral("Frame3"), QStringLiteral("Question Weightage"), this, Twips::rect(5280, 120, 4215, 1935));
    label(QStringLiteral("Beginner Score"), weights, 360, 360, 2400);
    txtBS = box(QStringLiteral("txtBS"), weights, Twips::rect(2880, 360, 1095, 375));
    label(QStringLiteral("Intermediate Score"), weights, 360, 840, 2400);
    txtIS = box(QStringLiteral("txtIS"), weights, Twips::rect(2880, 840, 1095, 375));
    label(QStringLiteral("Expert Score"), weights, 360, 1320, 2400);
    txtES = box(QStringLiteral("txtES"), weights, Twips::rect(2880, 1320, 1095, 375));

    QGroupBox* modes = frame(QStringLiteral("Frame4"), QStringLiteral("Allowed Exam Modes"), this, Twips::rect(5280, 2040, 4215, 1935));
    label(QStringLiteral("Learn Mode"), modes, 360, 360, 2400);
    chkLearnMode = check(QStringLiteral("chkLearnMode"), modes, 3240, 360);
    label(QStringLiteral("Exam Mode"), modes, 360, 840, 2400);
    chkExamMode = check(QStringLiteral("chkExamMode"), modes, 3240, 840);
    chkSimulatorMode = check(QStringLiteral("chkSimulatorMode"), modes, 3240, 1320);
    chkSimulatorMode->setVisible(false);

    QGroupBox* buttons = frame(QStringLiteral("Frame2"), QStringLiteral("Permitted Buttons"), this, Twips::rect(5280, 4080, 4215, 1215));
    label(QStringLiteral("Previous"), buttons, 360, 360, 2400);
    chkPrevious = check(QStringLiteral("chkPrevious"), buttons, 3240, 360);
    label(QStringLiteral("Review"), buttons, 360, 840, 2400);
    chkReview = check(QStringLiteral("chkReview"), buttons, 3240, 840);

    QGroupBox* commands = frame(QStringLiteral("Frame5"), QString(), this, Twips::rect(240, 5400, 9255, 735));
    cmdDefault = new QPushButton(QStringLiteral("Show &Default"), commands);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdDefault->setGeometry(Twips::rect(1920, 240, 1695, 375));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), commands);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(Twips::rect(4200, 240, 1455, 375));
    cmdOk->setToolTip(QStringLiteral("Load the Mode selection form."));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), commands);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::rect(6120, 240, 1455, 375));
    connect(cmdDefault, &QPushButton::clicked, this, &frmAdminConfig::cmdDefault_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmAdminConfig::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdminConfig::cmdCancel_Click);

    Fill(ExamSetup::loadConfig());
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
}

void frmAdminConfig::Fill(const ExamSetup::ConfigValues& v) {
    txtExamName->setText(v.examName);
    txtNumOfExams->setText(v.exams);
    txtNoOfQues->setText(v.nofQues);
    txtPassPer->setText(v.passPer);
    txtMaxTime->setText(v.maxTime);
    txtMaxScore->setText(v.maxScore);
    txtBS->setText(v.bs);
    txtIS->setText(v.is);
    txtES->setText(v.es);
    chkLearnMode->setChecked(v.learnMode);
    chkExamMode->setChecked(v.examMode);
    chkSimulatorMode->setChecked(v.simulatorMode);
    chkPrevious->setChecked(v.previous);
    chkReview->setChecked(v.review);
}

ExamSetup::ConfigValues frmAdminConfig::Values() const {
    ExamSetup::ConfigValues v;
    v.examName = txtExamName->text();
    v.exams = txtNumOfExams->text();
    v.nofQues = txtNoOfQues->text();
    v.passPer = txtPassPer->text();
    v.maxTime = txtMaxTime->text();
    v.maxScore = txtMaxScore->text();
    v.bs = txtBS->text();
    v.is = txtIS->text();
    v.es = txtES->text();
    v.learnMode = chkLearnMode->isChecked();
    v.examMode = chkExamMode->isChecked();
    v.simulatorMode = chkSimulatorMode->isChecked();
    v.previous = chkPrevious->isChecked();
    v.review = chkReview->isChecked();
    return v;
}

void frmAdminConfig::cmdDefault_Click() { Fill(ExamSetup::loadDefaults()); }

void frmAdminConfig::cmdOk_Click() {
    using ExamSetup::ConfigField;
    const ExamSetup::ConfigValues v = Values();
    const ExamSetup::CheckResult check = ExamSetup::checkConfig(v, ExamSetup::defaultExams());
    if (!check.ok) {
        MsgBox::information(check.message, check.title);
        QLineEdit* focus = nullptr;
        switch (ConfigField(check.field)) {
        case ConfigField::ExamName: focus = txtExamName; break;
        case ConfigField::Exams: focus = txtNumOfExams; break;
        case ConfigField::NofQues: focus = txtNoOfQues; break;
        case ConfigField::PassPer: focus = txtPassPer; break;
        case ConfigField::MaxScore: focus = txtMaxScore; break;
        case ConfigField::MaxTime: focus = txtMaxTime; break;
        case ConfigField::None: break;
        }
        if (focus) focus->setFocus();
        return;
    }
    if (!ExamSetup::storeConfig(v)) return;
    // The mode window may have gone meanwhile; only a loaded one is brought in line.
    if (frmMode* mode = Windows::find<frmMode>()) mode->ApplyStoredConfig(ExamSetup::readModeConfig());
    Windows::unload<frmAdminConfig>();
}

void frmAdminConfig::cmdCancel_Click() {
    if (frmMode* mode = Windows::find<frmMode>()) mode->ConfigCancelled();
    Windows::unload<frmAdminConfig>();
}

void frmAdminConfig::reject() {
    // The close box and Escape close without any change.
    Windows::unload<frmAdminConfig>();
}
