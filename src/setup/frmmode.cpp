/*
 * Lets the candidate pick one of four exclusive modes and one of the configured exams, then acts
 * on that choice through Next or the menus. The exam list holds a hidden template at index 0 of
 * optExamNum, mnuExamLin and mnuExamAdap, then one button and two menu actions per caption, the
 * last caption being the final exam. A scroll bar rebinds the numbered buttons when they do not
 * all fit. mintExams holds the configured count, mintListedExams the numbered exams listed, and
 * mintChosenExam the chosen item, where mintListedExams+1 means the final exam.
 */
#include "frmmode.h"

#include "ui/banner.h"
#include "frmabout.h"
#include "frmadminconfig.h"
#include "frmsettings.h"
#include "handover.h"
#include "questionset.h"
#include "db/database.h"
#include "platform/msgbox.h"
#include "designsize.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTime>
#include <optional>

namespace {
// Places a bold label at a design position given in twips and sizes it to its text.
QLabel* boldLabel(const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(Twips::px(left), Twips::px(top));
    l->adjustSize();
    return l;
}

// The exam list's frame, in design twips.
constexpr QRect kExamsFrameTwips(240, 1080, 4215, 2895);

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent, QRect r) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setGeometry(r);
    return o;
}

// Clears an option button, which its exclusive group would otherwise refuse.
void unselect(QRadioButton* o) {
    QButtonGroup* group = o->group();
    if (group) group->setExclusive(false);
    o->setChecked(false);
    if (group) group->setExclusive(true);
}
}  // namespace

frmMode::frmMode() {
    setObjectName(QStringLiteral("frmMode"));
    setWindowTitle(QStringLiteral("Mode"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    menu = CommonMenuBar::build(this, QStringLiteral("&Exam Mode"));
    menu.mnuLearnMode->setObjectName(QStringLiteral("mnuLM"));
    menu.mnuLinear->setObjectName(QStringLiteral("mnuCMLin"));
    menu.mnuLinear->menuAction()->setObjectName(QStringLiteral("mnuCMLin"));
    menu.mnuAdaptive->setObjectName(QStringLiteral("mnuCMAdap"));
    menu.mnuAdaptive->menuAction()->setObjectName(QStringLiteral("mnuCMAdap"));
    menu.mnuManage->setObjectName(QStringLiteral("mnuSavRes"));
    // This window's own choices; the adaptive exams are never offered.
    menu.mnuProduct->menuAction()->setEnabled(true);
    menu.mnuLearnMode->setEnabled(true);
    menu.mnuLinear->menuAction()->setEnabled(true);
    // Later code only enables or disables this menu's action, which leaves it hidden.
    menu.mnuAdaptive->menuAction()->setVisible(false);
    menu.mnuManage->setEnabled(true);
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(false); });
    // Choosing a mode from the menu also moves on at once, as a click on Next would.
    connect(menu.mnuLearnMode, &QAction::triggered, this, [this] {
        selectLearn();
        cmdnext_Click();
    });
    // Checking by code emits no clicked signal, so the handler is run by hand before Next.
    connect(menu.mnuManage, &QAction::triggered, this, [this] {
        optResults->setChecked(true);
        optResults_Click();
        cmdnext_Click();
    });
    // Index 0 of each menu list is a hidden template, so action k matches exam button k.
    mnuExamLin << menu.mnuLinear->addAction(QStringLiteral("Exam"));
    mnuExamLin[0]->setObjectName(QStringLiteral("mnuExamLin0"));
    mnuExamAdap << menu.mnuAdaptive->addAction(QStringLiteral("Exam"));
    mnuExamAdap[0]->setObjectName(QStringLiteral("mnuExamAdap0"));

    SetupWindows::fixDesignSize(this, Twips::size(11880, 8415));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    auto* banner = new Banner(central);
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->setGeometry(Twips::rect(240, 120, 11415, 1095));

    auto* fraGuide = new QGroupBox(QStringLiteral("Please Read ..."), central);
    fraGuide->setObjectName(QStringLiteral("fraGuide"));
    fraGuide->setGeometry(Twips::rect(240, 1560, 5535, 5535));
    txtGuide = new QTextEdit(fraGuide);
    txtGuide->setObjectName(QStringLiteral("txtGuide"));
    txtGuide->setReadOnly(true);
    txtGuide->setGeometry(Twips::rect(120, 360, 5175, 4935));

    fraMode = new QGroupBox(QStringLiteral("Exam Name"), central);
    fraMode->setObjectName(QStringLiteral("fraMode"));
    fraMode->setGeometry(Twips::rect(6000, 1440, 4695, 5655));
    boldLabel(QStringLiteral("Select Exam Mode"), fraMode, 360, 360);
    optLearn = option(QStringLiteral("optLearn"), QStringLiteral(" &Learn Mode"), fraMode, Twips::rect(240, 720, 1935, 375));
    optExam = option(QStringLiteral("optExam"), QStringLiteral(" &Exam Mode"), fraMode, Twips::rect(2520, 720, 1575, 375));
    frmExams = new QGroupBox(QStringLiteral("Select The Exam"), fraMode);
    frmExams->setObjectName(QStringLiteral("frmExams"));
    frmExams->setGeometry(Twips::rect(kExamsFrameTwips.x(), kExamsFrameTwips.y(), kExamsFrameTwips.width(), kExamsFrameTwips.height()));
    frmExams->setEnabled(false);
    frmExams->setToolTip(QStringLiteral("Select a Exam type"));
    // The hidden template button lends its x, width and height to the buttons BuildExamList makes.
    // It fills index 0, so button k has group id k.
    optExamNum << option(QStringLiteral("optExamNum0"), QStringLiteral("Exam"), frmExams, Twips::rect(240, 360, 1335, 300));
    optExamNum[0]->setVisible(false);
    vsbExams = new QScrollBar(Qt::Vertical, frmExams);
    vsbExams->setObjectName(QStringLiteral("vsbExams"));
    // Takes focus so the More... menu entries can hand it the keyboard.
    vsbExams->setFocusPolicy(Qt::StrongFocus);
    vsbExams->setVisible(false);
    boldLabel(QStringLiteral("Report and configuration"), fraMode, 360, 4080);
    optResults = option(QStringLiteral("optResults"), QStringLiteral("Open &Previous Exam Reports"), fraMode,
                        Twips::rect(720, 4560, 3615, 375));
    optConfig = option(QStringLiteral("optConfig"), QStringLiteral("E&xam Configuration"), fraMode,
                       Twips::rect(720, 5040, 3255, 375));
    // The four choices exclude one another and nothing else: by parent alone the exam list,
    // which sits inside the same frame, would share their group.
    grpMode = new QButtonGroup(this);
    grpMode->setObjectName(QStringLiteral("grpMode"));
    for (QRadioButton* o : {optLearn, optExam, optResults, optConfig}) grpMode->addButton(o);
    grpExams = new QButtonGroup(this);
    grpExams->setObjectName(QStringLiteral("grpExams"));
    // Fires for the button turned on and maps its id through the scroll position to an exam
    // number.
    connect(grpExams, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) mintChosenExam = ExamAtButton(id);
    });
    // Scrolling keeps the buttons but changes the exams they stand for.
    connect(vsbExams, &QScrollBar::valueChanged, this, &frmMode::BindExamButtons);

    prgMode = new QProgressBar(central);
    prgMode->setObjectName(QStringLiteral("prgMode"));
    prgMode->setGeometry(Twips::rect(8760, 7200, 1695, 255));
    prgMode->setTextVisible(false);
    cmdBack = new QPushButton(QStringLiteral("&Back"), central);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(Twips::rect(8640, 7560, 1335, 375));
    cmdnext = new QPushButton(QStringLiteral(" &Next"), central);
    cmdnext->setObjectName(QStringLiteral("cmdnext"));
    cmdnext->setGeometry(Twips::rect(10080, 7560, 1215, 375));

    connect(optLearn, &QRadioButton::clicked, this, &frmMode::optLearn_Click);
    connect(optExam, &QRadioButton::clicked, this, &frmMode::optExam_Click);
    connect(optResults, &QRadioButton::clicked, this, &frmMode::optResults_Click);
    connect(cmdnext, &QPushButton::clicked, this, &frmMode::cmdnext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmMode::cmdBack_Click);

    // Load. Centred on the screen, as the other windows open.
    Windows::centreOnScreen(this);
    ExamSetup::RecalcExamConfig();
    fraMode->setEnabled(true);
    const ExamSetup::ModeConfig config = ExamSetup::readModeConfig();
    RefuseLearnModeUnlessAllowed(config);
    // mintExams is set and the list is built only when exam mode is allowed.
    if (!config.examMode) {
        optExam->setEnabled(false);
        frmExams->setEnabled(false);
        menu.mnuLinear->menuAction()->setEnabled(false);
    } else {
        if (config.etype == QLatin1String("L")) menu.mnuLinear->menuAction()->setEnabled(true);
        if (config.etype == QLatin1String("A")) menu.mnuAdaptive->menuAction()->setEnabled(true);
        mintExams = config.exams;
        BuildExamList(mintExams);
    }
    optExamNum[0]->setVisible(false);
    mnuExamLin[0]->setVisible(false);
    mnuExamAdap[0]->setVisible(false);
    Module1::gintGradeNofQues = 0;
    Module1::gintGradePoints = 0;
    Module1::gblnExamMode = false;
    Module1::gblnSavedResult = false;
    prgMode->setVisible(false);
    // Eleven steps: Learn jumps to 10 then 11, while an exam starts at 1, follows FetchQuest's
    // progress callback, then ends at 10 and 11.
    prgMode->setMaximum(11);
    FillModeGuide();
    ShowExamNameCaption();
    SetupWindows::showEveryControl(this);
    cmdnext->setFocus();
}

void frmMode::BuildExamList(int exams) {
    // Buttons are made only for the numbered exams that fit the frame above the Final
    // Exam; more are scrolled through them, so the window costs the same for any count.
    mintListedExams = std::max(1, exams);
    // Counted on the frame's design height: the list is laid out in design twips and
    // scaled with the window afterwards, and the frame may not have its size yet.
    const int fit = std::max(1, (kExamsFrameTwips.height() - 680) / 300);
    // With the 2895-twip frame, fit is (2895 - 680) / 300 = 7. Ten exams give shown 7 and a bar
    // range of 0 to 3. Zero exams still list one, since mintListedExams is at least 1.
    const int shown = std::min(mintListedExams, fit);
    const QStringList captions = ExamSetup::examListCaptions(shown);
    const QList<int> tops = ExamSetup::examListTops(shown);
    const QRect t = optExamNum[0]->geometry();
    for (int k = 1; k <= captions.size(); ++k) {
        const bool final = k == captions.size();
        // The final button is 100 twips wider than the button before it; the others take the
        // template's width.
        const int width = final ? optExamNum[k - 1]->width() + Twips::px(100) : t.width();
        auto* o = option(QStringLiteral("optExamNum%1").arg(k), captions[k - 1], frmExams,
                         QRect(t.left(), Twips::px(tops[k - 1]), width, t.height()));
        // Made disabled; optExam_Click enables the buttons once Exam Mode is chosen and allowed.
        o->setEnabled(false);
        o->setVisible(true);
        // The group id is the button's index k, which ExamAtButton turns into an exam number.
        grpExams->addButton(o, k);
        optExamNum << o;
        // Menu actions keep the exam number they were made with, whatever the scroll position: k
        // for a numbered caption, mintListedExams+1 for the final one.
        const int item = final ? mintListedExams + 1 : k;
        QAction* lin = menu.mnuLinear->addAction(captions[k - 1]);
        lin->setObjectName(QStringLiteral("mnuExamLin%1").arg(k));
        mnuExamLin << lin;
        QAction* adap = menu.mnuAdaptive->addAction(captions[k - 1]);
        adap->setObjectName(QStringLiteral("mnuExamAdap%1").arg(k));
        mnuExamAdap << adap;
        for (QAction* a : {lin, adap}) {
            connect(a, &QAction::triggered, this, [this, item] {
                selectExam(item);
                cmdnext_Click();
            });
        }
    }
    mintChosenExam = 1;
    // Checking button 1 fires idToggled, which sets mintChosenExam again from ExamAtButton(1).
    // With the bar at 0, a numbered button 1 gives the same 1.
    optExamNum[1]->setChecked(true);
    // All exams fit, so there is no scroll bar and no More... entry.
    if (mintListedExams == shown) return;

    const QRect last = optExamNum.last()->geometry();
    const int barWidth = vsbExams->sizeHint().width();
    // The bar sits 120 twips in from the frame's right edge and spans from the top of button 1 to
    // the bottom of the last button.
    vsbExams->setGeometry(frmExams->width() - barWidth - Twips::px(120), optExamNum[1]->y(), barWidth,
                          last.bottom() + 1 - optExamNum[1]->y());
    vsbExams->setRange(0, mintListedExams - shown);
    vsbExams->setPageStep(shown);
    vsbExams->setValue(0);
    vsbExams->setVisible(true);
    // The menus name the exams the list shows first; the others are chosen in the list.
    mnuExamLinMore = menu.mnuLinear->addAction(QStringLiteral("More..."));
    mnuExamLinMore->setObjectName(QStringLiteral("mnuExamLinMore"));
    mnuExamAdapMore = menu.mnuAdaptive->addAction(QStringLiteral("More..."));
    mnuExamAdapMore->setObjectName(QStringLiteral("mnuExamAdapMore"));
    for (QAction* a : {mnuExamLinMore, mnuExamAdapMore}) {
        // Switches to Exam Mode, brings the current choice into view and moves focus to the bar,
        // where the other exams are reached.
        connect(a, &QAction::triggered, this, [this] {
            selectExam(mintChosenExam);
            vsbExams->setFocus();
        });
    }
}

// The last button is the final exam; any other button adds the scroll value, so with the value at
// 3 button 2 stands for exam 5.
int frmMode::ExamAtButton(int k) const {
    if (k == optExamNum.size() - 1) return mintListedExams + 1;
    return vsbExams->value() + k;
}

void frmMode::BindExamButtons() {
    // Rebinding is no choice of the candidate's: the chosen exam stays as it is.
    const QSignalBlocker quiet(grpExams);
    grpExams->setExclusive(false);
    for (int k = 1; k < optExamNum.size(); ++k) {
        QRadioButton* o = optExamNum[k];
        if (k < optExamNum.size() - 1) {
            o->setText(QStringLiteral("Exam%1").arg(ExamAtButton(k)));
            // Widened when the caption grows, as from Exam9 to Exam10; the final button keeps its
            // caption.
            if (o->sizeHint().width() > o->width()) o->resize(o->sizeHint().width(), o->height());
        }
        o->setChecked(ExamAtButton(k) == mintChosenExam);
    }
    grpExams->setExclusive(true);
}

// Deletes everything but the index-0 templates; deleting a null More... action does nothing. The
// range is reset with signals blocked so BindExamButtons does not run, and both counters go back
// to 0.
void frmMode::RemoveExamList() {
    while (optExamNum.size() > 1) delete optExamNum.takeLast();
    while (mnuExamLin.size() > 1) delete mnuExamLin.takeLast();
    while (mnuExamAdap.size() > 1) delete mnuExamAdap.takeLast();
    delete mnuExamLinMore;
    delete mnuExamAdapMore;
    mnuExamLinMore = mnuExamAdapMore = nullptr;
    vsbExams->setVisible(false);
    {
        const QSignalBlocker quiet(vsbExams);
        vsbExams->setRange(0, 0);
    }
    mintListedExams = mintChosenExam = 0;
}

// setChecked emits no clicked signal, so the click handler is called directly.
void frmMode::selectLearn() {
    optLearn->setChecked(true);
    optLearn_Click();
}

void frmMode::selectExam(int item) {
    optExam->setChecked(true);
    optExam_Click();
    // An item outside 1 to mintListedExams+1 switches to Exam Mode without changing the choice.
    if (item < 1 || item > mintListedExams + 1) return;
    mintChosenExam = item;
    // The chosen exam is brought into view when the list scrolls.
    const int numbered = optExamNum.size() - 2;
    // Scrolls only for a numbered exam out of view. With 10 listed, 7 numbered buttons and the bar
    // at 0, item 9 asks for value 8, which the bar clamps to its maximum of 3, so the buttons show
    // exams 4 to 10. The final exam needs no scrolling.
    if (item <= mintListedExams && (item <= vsbExams->value() || item > vsbExams->value() + numbered))
        vsbExams->setValue(item - 1);
    BindExamButtons();
}

// Learn Mode cannot be chosen, from the option or the menu, when the configuration forbids it.
void frmMode::RefuseLearnModeUnlessAllowed(const ExamSetup::ModeConfig& config) {
    if (config.learnMode) return;
    // Unchecked as well as disabled, because Next acts on whichever option is checked, disabled or
    // not.
    optLearn->setEnabled(false);
    unselect(optLearn);
    menu.mnuLearnMode->setEnabled(false);
}

// Turns off the exam list and every exam button, and clears Module1::gblnSavedResult.
void frmMode::optLearn_Click() {
    frmExams->setEnabled(false);
    Module1::gblnSavedResult = false;
    for (QRadioButton* o : optExamNum) o->setEnabled(false);
}

void frmMode::optExam_Click() {
    // The configuration is read again on each click, so changes since the window opened take
    // effect.
    const ExamSetup::ModeConfig config = ExamSetup::readModeConfig();
    RefuseLearnModeUnlessAllowed(config);
    if (!config.examMode) {
        optExam->setEnabled(false);
        frmExams->setEnabled(false);
        menu.mnuLinear->menuAction()->setEnabled(false);
        menu.mnuAdaptive->menuAction()->setEnabled(false);
    }
    // A type other than L, A or B leaves both menus as they were.
    if (config.etype == QLatin1String("L")) {
        menu.mnuAdaptive->menuAction()->setEnabled(false);
        menu.mnuLinear->menuAction()->setEnabled(true);
    } else if (config.etype == QLatin1String("A")) {
        menu.mnuAdaptive->menuAction()->setEnabled(true);
        menu.mnuLinear->menuAction()->setEnabled(false);
    } else if (config.etype == QLatin1String("B")) {
        menu.mnuAdaptive->menuAction()->setEnabled(true);
        menu.mnuLinear->menuAction()->setEnabled(true);
    }
    // An exam can be chosen only while exam mode is allowed.
    if (!config.examMode) return;
    frmExams->setEnabled(true);
    Module1::gblnSavedResult = false;
    for (QRadioButton* o : optExamNum) o->setEnabled(true);
}

void frmMode::optResults_Click() { frmExams->setEnabled(false); }

void frmMode::SetChoicesEnabled(bool enabled) {
    fraMode->setEnabled(enabled);
    // While the saved results are open no exam may start from the menus either.
    menu.mnuProduct->menuAction()->setEnabled(enabled);
    menu.mnuManage->setEnabled(enabled);
}

// Re-enables the choices only while Module1::gblnSavedResult is false and the frame is disabled.
// Choices disabled by the saved-results branch of cmdnext_Click come back once that flag is false.
void frmMode::Form_Activate() {
    if (!Module1::gblnSavedResult && !fraMode->isEnabled()) SetChoicesEnabled(true);
}

void frmMode::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Runs on gaining activation only, not on losing it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmMode::cmdnext_Click() {
    // Only the first AdminConfig row by Index is read. With no row, the Module1 fields and
    // mintExams keep their values and maxTime stays empty, so Exam Mode leaves gintMaxTime as it
    // was.
    std::optional<int> maxTime;
    {
        QSqlQuery q = Db::select(QStringLiteral("SELECT ExamName, NofQues, MaxTime, Exams FROM AdminConfig ORDER BY \"Index\""));
        if (q.isActive() && q.next()) {
            Module1::gstrExamName = q.value(0).toString() + QStringLiteral(" Practice Tests");
            Module1::gintNofQues = q.value(1).toInt();
            maxTime = q.value(2).toInt();
            // A negative stored count becomes 0.
            mintExams = std::max(0, q.value(3).toInt());
        }
    }
    auto recordDate = [] {
        Module1::gvarExDate = ExamSetup::examDateText(QDate::currentDate());
        Module1::gvarExTime = QTime::currentTime();
    };
    if (optLearn->isChecked()) {
        prgMode->setVisible(true);
        prgMode->setValue(10);
        prgMode->setValue(11);
        recordDate();
        FrmSettings* settings = Windows::load<FrmSettings>();
        settings->show();
        // The settings window is shown before this one is unloaded.
        Windows::unload<frmMode>();
    } else if (optExam->isChecked()) {
        recordDate();
        if (maxTime) Module1::gintMaxTime = *maxTime;
        StartExam();
    } else if (optResults->isChecked()) {
        recordDate();
        Handover::ShowSavedResults();
        // Form_Activate turns these back on under the conditions it checks.
        SetChoicesEnabled(false);
    } else if (optConfig->isChecked()) {
        recordDate();
        frmAdminConfig* config = Windows::load<frmAdminConfig>();
        config->show();
        config->raise();
        config->activateWindow();
    } else {
        MsgBox::information(QStringLiteral("Please Select a Option"), QStringLiteral("Select Option"));
    }
}

void frmMode::StartExam() {
    prgMode->setVisible(true);
    Module1::gblnExamMode = true;
    Module1::gintGradeNofQues = Module1::gintNofQues;
    prgMode->setValue(1);
    // Any choice outside 1 to mintExams becomes the final exam, mintExams+1: with 5 exams, a
    // choice of 6 or 0 gives item 6.
    const int item = mintChosenExam >= 1 && mintChosenExam <= mintExams ? mintChosenExam : mintExams + 1;
    // examChoice gives the finalExam flag, the start passed to FetchQuest and the caption for the
    // exam window.
    const ExamSetup::ExamChoice choice = ExamSetup::examChoice(item, mintExams, Module1::gintNofQues);
    Module1::gblnFinalExam = choice.finalExam;
    const QuestionSet::Result built =
        QuestionSet::FetchQuest(QuestionSet::Source::Questions, Module1::gintNofQues, true, false, choice.start,
                                [this](int v) { prgMode->setValue(v); });
    // Undoes the exam flags and hides the progress bar, leaving this window open.
    auto giveUp = [this] {
        Module1::gblnExamMode = false;
        Module1::gblnFinalExam = false;
        prgMode->setVisible(false);
    };
    // A failed fetch gives up here without a message of its own.
    if (!built.ok) return giveUp();
    if (built.placed == 0) {
        giveUp();
        MsgBox::information(QStringLiteral("Questions are not available"));
        return;
    }
    // A bank smaller than asked gives a shorter exam, scored on what was placed.
    Module1::gintNofQues = built.placed;
    Module1::gintGradeNofQues = built.placed;
    prgMode->setValue(10);
    prgMode->setValue(11);
    // This window is unloaded only when the exam window opens; otherwise the flags are undone and
    // the choice can be made again.
    if (Handover::OpenExamWindow(choice.caption, false))
        Windows::unload<frmMode>();
    else
        giveUp();
}

// The login window is shown before this one is unloaded.
void frmMode::cmdBack_Click() {
    Handover::ShowLoginWindow();
    Windows::unload<frmMode>();
}

void frmMode::closeEvent(QCloseEvent* event) {
    // The program unloads this window without closing it, so a close comes from the close box.
    event->ignore();
    // Exam windows and saved results go first, then the login window returns and this one unloads.
    Handover::UnloadExamWindows();
    Handover::UnloadSavedResults();
    Handover::ShowLoginWindow();
    Windows::unload<frmMode>();
}

// Learn Mode is either enabled and selected, or disabled and cleared. The exam list is removed
// and, when exam mode is allowed, rebuilt for config.exams, with the menus enabled by type: L or A
// alone, or both for B.
void frmMode::ApplyStoredConfig(const ExamSetup::ModeConfig& config) {
    if (!config.learnMode) {
        optLearn->setEnabled(false);
        unselect(optLearn);
        menu.mnuLearnMode->setEnabled(false);
    } else {
        optLearn->setEnabled(true);
        menu.mnuLearnMode->setEnabled(true);
        selectLearn();
    }
    RemoveExamList();
    QAction* lin = menu.mnuLinear->menuAction();
    QAction* adap = menu.mnuAdaptive->menuAction();
    if (!config.examMode) {
        optExam->setEnabled(false);
        unselect(optExam);
        frmExams->setEnabled(false);
        lin->setEnabled(false);
        adap->setEnabled(false);
        // With exam mode off, mintExams is 0 and the list stays empty.
        mintExams = 0;
        return;
    }
    optExam->setEnabled(true);
    frmExams->setEnabled(true);
    lin->setEnabled(config.etype == QLatin1String("L") || config.etype == QLatin1String("B"));
    adap->setEnabled(config.etype == QLatin1String("A") || config.etype == QLatin1String("B"));
    mintExams = config.exams;
    BuildExamList(mintExams);
    // Learn Mode is the selected choice (when allowed), so the exam list waits for Exam Mode.
    if (optLearn->isChecked()) frmExams->setEnabled(false);
}

// Returns to Learn Mode when it is allowed and disables the exam buttons, leaving the template at
// index 0 alone.
void frmMode::ConfigCancelled() {
    if (optLearn->isEnabled()) selectLearn();
    for (int k = 1; k < optExamNum.size(); ++k) optExamNum[k]->setEnabled(false);
}

// Plain text joined with CRLF pairs, opening with a blank line.
void frmMode::FillModeGuide() {
    const QString crlf = QStringLiteral("\r\n");
    txtGuide->setPlainText(
        crlf + QStringLiteral("  1. Learn Mode allows you to create your own exam ") +
        QStringLiteral("on  editing various parameters like Number of Questions,Time Limit, Selecting Book Marked ") +
        QStringLiteral("Questions, Customizing the Questions according to Difficulty Level, Randomizing the Question and ") +
        QStringLiteral("Answers etc") + crlf + crlf +
        QStringLiteral("  2. Exam Mode gives you mock exams based on the given certification exam pattern.") + crlf + crlf +
        QStringLiteral("  3. Open Previous Exam Reports lists previously saved results.") +
        QStringLiteral(" and allow reviewing all questions for that exam with explanation for each question.") + crlf +
        crlf +
        QStringLiteral("  4. Exam Configuration allows changing exam parameters like No. of exams,No. of questions per "
                       "exam,Pass Percentage,Max time etc "));
}

void frmMode::ShowExamNameCaption() {
    QSqlQuery q = Db::select(QStringLiteral("SELECT ExamName FROM AdminConfig ORDER BY \"Index\""));
    // A frame caption reads "&" as an access key; the stored name is shown as it stands.
    if (q.isActive() && q.next())
        fraMode->setTitle(QString(q.value(0).toString() + QStringLiteral(" Practice Tests")).replace(u'&', QStringLiteral("&&")));
}
