/*
 * Runs the learn-mode settings window: it picks the question source (the whole bank, bookmarked
 * questions, a number of bank questions from a start, or a customized list), the duration and
 * whether to shuffle questions and answers. The constructor lays out the widgets, counts the bank
 * and fills the boxes. Each source's handler refills the count label and the number and start
 * boxes, and m_source records which handler ran last. Next passes the raw texts to
 * ExamSetup::checkSettings, fetches the questions through QuestionSet, stores the time and
 * question count in Module1 and opens the exam window through Handover. Back and the close box
 * return to the mode window.
 */
#include "frmsettings.h"

#include "ui/banner.h"
#include "frmabout.h"
#include "frmcustomizeques.h"
#include "frmmode.h"
#include "handover.h"
#include "questionset.h"
#include "platform/msgbox.h"
#include "designsize.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {
// Places the label at a design-unit position converted by Twips::px; adjustSize then sizes it to
// its text, since no width is given.
QLabel* label(const QString& name, const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(Twips::px(left), Twips::px(top));
    l->adjustSize();
    return l;
}

// Unlike label, takes a rectangle already in pixels, so callers pass Twips::rect.
QLineEdit* box(const QString& name, QWidget* parent, QRect r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

// A key that types something: anything but control characters (backspace, enter, tab, Ctrl with a letter).
bool typesText(const QString& text) {
    // toUcs4 joins a surrogate pair into one code point, so a character outside the basic plane
    // counts as one typed character; empty text, as from a bare Shift press, returns false.
    for (char32_t c : text.toUcs4())
        if (QChar::category(c) != QChar::Other_Control) return true;
    return false;
}

// Only ASCII 0 to 9 pass, so other scripts' digits are refused; empty text passes, because all_of
// holds over nothing.
bool digitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Refuses any text other than the digits 0 to 9 however it arrives: typed, pasted or
// committed by an input method, and whether it is one character or a pair of halves.
void admitDigitsOnly(QLineEdit* box) {
    // The starred pattern also admits an empty box, so the user can clear a box before typing a
    // new number.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

// Draws a straight rule as a filled frame; the max with 1 gives the rule's zero dimension one
// pixel, e.g. Line1 from (120,0) to (120,6960) has width Twips::px(0) = 0, drawn 1 pixel wide.
void line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("background-color: rgb(16, 42, 92);"));
    f->setGeometry(Twips::px(x1), Twips::px(y1), std::max(1, Twips::px(x2 - x1)), std::max(1, Twips::px(y2 - y1)));
}
}  // namespace

FrmSettings::FrmSettings() {
    setObjectName(QStringLiteral("FrmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));  // 9.75 pt in the design
    menu = CommonMenuBar::build(this, QStringLiteral("&Cert Mode(Linear)"));
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(false); });
    SetupWindows::fixDesignSize(this, Twips::size(10800, 7335));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    const QFont controls(QStringLiteral("Book Antiqua"), 11);  // 11.25 pt in the design

    auto* banner = new Banner(central);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setGeometry(Twips::rect(240, 120, 10335, 1095));

    fraOptions = new QGroupBox(QStringLiteral("Exam Options"), central);
    fraOptions->setObjectName(QStringLiteral("FrmSettings"));
    fraOptions->setFont(controls);
    fraOptions->setGeometry(Twips::rect(1560, 1440, 7695, 1935));
    chkRandQuest = new QCheckBox(QStringLiteral(" Randomize Questions"), fraOptions);
    chkRandQuest->setObjectName(QStringLiteral("chkRandQuest"));
    chkRandQuest->setGeometry(Twips::rect(1080, 600, 2775, 330));
    chkRandAns = new QCheckBox(QStringLiteral("Randomize Answers"), fraOptions);
    chkRandAns->setObjectName(QStringLiteral("chkRandAns"));
    chkRandAns->setGeometry(Twips::rect(4200, 600, 2655, 330));
    label(QStringLiteral("lblExamDur"), QStringLiteral(" Duration of the Exam"), fraOptions, 1080, 1260);
    txtMin = box(QStringLiteral("txtMin"), fraOptions, Twips::rect(3480, 1200, 495, 375));
    // No key filter: whatever is typed stays, and Next says when it is not a time.
    txtMin->setMaxLength(4);
    label(QStringLiteral("lblMin"), QStringLiteral("Min"), fraOptions, 4080, 1260);

    auto* frame1 = new QGroupBox(QStringLiteral("Question Options"), central);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFont(controls);
    frame1->setGeometry(Twips::rect(1560, 3480, 7695, 2415));
    optAll = new QRadioButton(QStringLiteral("Select all the Questions"), frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    optAll->setGeometry(Twips::rect(120, 360, 3735, 375));
    optBookMark = new QRadioButton(QStringLiteral("Select Bookmarked Questions only"), frame1);
    optBookMark->setObjectName(QStringLiteral("optBookMark"));
    optBookMark->setGeometry(Twips::rect(120, 840, 4335, 375));
    Optselectnoques = new QRadioButton(QStringLiteral("Select Number of Questions :"), frame1);
    Optselectnoques->setObjectName(QStringLiteral("Optselectnoques"));
    Optselectnoques->setGeometry(Twips::rect(120, 1320, 3255, 375));
    txtQuestNum = box(QStringLiteral("txtQuestNum"), frame1, Twips::rect(3600, 1320, 615, 375));
    txtQuestNum->setToolTip(QStringLiteral("Select no. of question require to start the exam"));
    label(QStringLiteral("lblOf"), QStringLiteral("of"), frame1, 4300, 1380);
    // The label is read back by Next as the available count, so it must show the figure for the
    // current source; the minimum width leaves room for longer counts without resizing after
    // setText.
    lblAvailQuest = label(QStringLiteral("lblAvailQuest"), QStringLiteral("0"), frame1, 4560, 1380);
    lblAvailQuest->setMinimumWidth(Twips::px(600));
    label(QStringLiteral("Label2"), QStringLiteral("Starting From :"), frame1, 5200, 1380);
    txtStartFrom = box(QStringLiteral("txtStartFrom"), frame1, Twips::rect(6720, 1320, 615, 375));
    txtStartFrom->setText(QStringLiteral("1"));
    txtStartFrom->setToolTip(QStringLiteral("select question from which you start the exam"));
    optCustom = new QRadioButton(QStringLiteral(" Customize the Questions "), frame1);
    optCustom->setObjectName(QStringLiteral("optCustom"));
    optCustom->setGeometry(Twips::rect(120, 1860, 3135, 375));

    auto* frame2 = new QWidget(central);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFont(controls);
    frame2->setGeometry(Twips::rect(5520, 6240, 3975, 375));
    cmdBack = new QPushButton(QStringLiteral(" &Back"), frame2);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(Twips::rect(480, 0, 1455, 375));
    cmdNext = new QPushButton(QStringLiteral(" &Next"), frame2);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(Twips::rect(2040, 0, 1455, 375));

    // The four rules frame the content: left, bottom, right, top.
    line(central, QStringLiteral("Line1"), 120, 0, 120, 6960);
    line(central, QStringLiteral("Line2"), 120, 6960, 10680, 6960);
    line(central, QStringLiteral("Line3"), 10680, 0, 10680, 6960);
    line(central, QStringLiteral("Line4"), 120, 0, 10680, 0);

    // Next first in the tab order, so it has the focus when the window opens.
    setTabOrder(cmdNext, chkRandQuest);
    setTabOrder(chkRandQuest, chkRandAns);
    setTabOrder(chkRandAns, txtMin);
    setTabOrder(txtMin, optAll);
    setTabOrder(optAll, txtQuestNum);
    setTabOrder(txtQuestNum, txtStartFrom);
    setTabOrder(txtStartFrom, cmdBack);

    using S = ExamSetup::SettingsSource;
    // Every source button goes through sourceClicked with its enum value, so a handler runs only
    // when the click changes the source.
    connect(optAll, &QRadioButton::clicked, this, [this] { sourceClicked(S::All, &FrmSettings::optAll_Click); });
    connect(optBookMark, &QRadioButton::clicked, this, [this] { sourceClicked(S::BookMark, &FrmSettings::optBookMark_Click); });
    connect(Optselectnoques, &QRadioButton::clicked, this,
            [this] { sourceClicked(S::Number, &FrmSettings::Optselectnoques_Click); });
    connect(optCustom, &QRadioButton::clicked, this, [this] { sourceClicked(S::Custom, &FrmSettings::optCustom_Click); });
    connect(cmdNext, &QPushButton::clicked, this, &FrmSettings::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &FrmSettings::cmdBack_Click);
    // The filter sees each key press before the box does and reports typed non-digits; the
    // validator catches what arrives another way, such as a paste. txtMin has neither.
    txtQuestNum->installEventFilter(this);
    txtStartFrom->installEventFilter(this);
    admitDigitsOnly(txtQuestNum);
    admitDigitsOnly(txtStartFrom);

    // Load.
    mintBankCount = QuestionSet::sourceCount(QuestionSet::Source::Questions);
    lblAvailQuest->setText(QString::number(mintBankCount));
    txtQuestNum->setText(QString::number(mintBankCount));
    if (mintBankCount == 0) {
        txtStartFrom->setText(QStringLiteral("0"));
        txtQuestNum->setText(QStringLiteral("0"));
    }
    txtMin->setText(QStringLiteral("180"));
    optAll->setChecked(true);
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
    cmdNext->setFocus();
}

// Read-only rather than disabled, so the boxes still show their values and take focus; the event
// filter's switch to a chosen number ignores read-only boxes.
void FrmSettings::setBoxesLocked(bool locked) {
    txtQuestNum->setReadOnly(locked);
    txtStartFrom->setReadOnly(locked);
}

// Example: with Number selected the user types 20 and start 5, then clicks Number again: source
// equals m_source, nothing runs and 20 and 5 stay; clicking All instead runs optAll_Click.
void FrmSettings::sourceClicked(ExamSetup::SettingsSource source, void (FrmSettings::*handler)()) {
    // Clicking the option already selected must not reset the number and start typed for it.
    if (source != m_source) (this->*handler)();
}

// The whole bank from question 1, locked so the figures cannot be edited.
void FrmSettings::optAll_Click() {
    m_source = ExamSetup::SettingsSource::All;
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setText(QString::number(mintBankCount));
    txtQuestNum->setText(QString::number(mintBankCount));
    setBoxesLocked(true);
}

// With no bookmarks both the start and the number become 0, as for an empty bank.
void FrmSettings::optBookMark_Click() {
    m_source = ExamSetup::SettingsSource::BookMark;
    txtStartFrom->setText(QStringLiteral("1"));
    const int available = QuestionSet::sourceCount(QuestionSet::Source::BookMark);
    lblAvailQuest->setText(QString::number(available));
    if (available == 0) txtStartFrom->setText(QStringLiteral("0"));
    txtQuestNum->setText(QString::number(available));
    setBoxesLocked(true);
}

// Unlocks the boxes before filling them with the full bank from 1, so the user narrows the figures
// from there.
void FrmSettings::Optselectnoques_Click() {
    m_source = ExamSetup::SettingsSource::Number;
    setBoxesLocked(false);
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setText(QString::number(mintBankCount));
    txtQuestNum->setText(QString::number(mintBankCount));
}

// Shows bank defaults, then runs the customize window modally and unloads it. The QPointer guard
// returns if this window was destroyed during that modal loop. The boxes then take the customized
// count, e.g. n = 0 sets the start to 0.
void FrmSettings::optCustom_Click() {
    m_source = ExamSetup::SettingsSource::Custom;
    lblAvailQuest->setText(QString::number(mintBankCount));
    txtQuestNum->setText(QString::number(mintBankCount));
    txtStartFrom->setText(QStringLiteral("1"));
    setBoxesLocked(true);
    QPointer<FrmSettings> self(this);
    frmcustomizeques* list = Windows::load<frmcustomizeques>();
    list->exec();
    Windows::unload<frmcustomizeques>();
    if (!self) return;
    const int n = QuestionSet::sourceCount(QuestionSet::Source::CustQues);
    txtQuestNum->setText(QString::number(n));
    lblAvailQuest->setText(QString::number(n));
    if (n == 0) txtStartFrom->setText(QStringLiteral("0"));
}

// Reads the checked buttons, not m_source; when none of the other three is checked the answer is
// All.
ExamSetup::SettingsSource FrmSettings::selectedSource() const {
    using S = ExamSetup::SettingsSource;
    if (optBookMark->isChecked()) return S::BookMark;
    if (Optselectnoques->isChecked()) return S::Number;
    if (optCustom->isChecked()) return S::Custom;
    return S::All;
}

// Gathers the raw texts and lets ExamSetup decide validity; the available count comes from the
// label, so it is whatever the last source handler displayed.
void FrmSettings::cmdNext_Click() {
    using ExamSetup::SettingsField;
    ExamSetup::SettingsInput in;
    in.source = selectedSource();
    in.number = txtQuestNum->text();
    in.start = txtStartFrom->text();
    in.time = txtMin->text();
    in.available = lblAvailQuest->text().toInt();
    in.bankCount = mintBankCount;
    ExamSetup::SettingsValues values;
    const ExamSetup::CheckResult check = ExamSetup::checkSettings(in, &values);
    if (!check.ok) {
        MsgBox::information(check.message, check.title);
        // Only the three named fields get the focus back; any other field only gets the message.
        QLineEdit* focus = check.field == int(SettingsField::Number)  ? txtQuestNum
                           : check.field == int(SettingsField::Start) ? txtStartFrom
                           : check.field == int(SettingsField::Time)  ? txtMin
                                                                      : nullptr;
        if (focus) {
            // Putting the focus back must not switch the source as a click into the box does.
            focus->blockSignals(true);
            m_refocusing = true;
            focus->setFocus();
            m_refocusing = false;
            focus->blockSignals(false);
        }
        return;
    }
    // The duration is stored before the fetch, and the fetch receives the source mapped by
    // sourceOf, the checked count, both shuffle ticks and the start. A failed fetch returns with
    // no message from this method.
    Module1::gintMaxTime = values.time;
    const QuestionSet::Result built = QuestionSet::FetchQuest(ExamSetup::sourceOf(in.source), values.number,
                                                              chkRandQuest->isChecked(), chkRandAns->isChecked(), values.start);
    if (!built.ok) return;
    if (built.placed == 0) {
        // The source ran dry since it was counted (or the bank is empty): nothing opens.
        using S = ExamSetup::SettingsSource;
        MsgBox::information(in.source == S::BookMark ? QStringLiteral("BookMarked questions are not available")
                            : in.source == S::Custom ? QStringLiteral("Number of Customize Questions cannot be zero")
                                                     : QStringLiteral("Questions are not available"));
        return;
    }
    // The question count is the number the fetch placed, not the number typed.
    Module1::gintNofQues = built.placed;
    // Only a bookmark run asks the exam window to tick learn bookmarks. This window is unloaded
    // only when the exam window opened; otherwise it stays for new settings.
    if (Handover::OpenExamWindow(QString(), in.source == ExamSetup::SettingsSource::BookMark))
        Windows::unload<FrmSettings>();
}

// The mode window is loaded and shown before this one is unloaded.
void FrmSettings::cmdBack_Click() {
    frmMode* mode = Windows::load<frmMode>();
    mode->show();
    Windows::unload<FrmSettings>();
}

// Ignoring the close leaves the teardown to the unload that Back does, so the close box behaves
// exactly as Back.
void FrmSettings::closeEvent(QCloseEvent* event) {
    // The program unloads this window without closing it, so a close comes from the close box.
    event->ignore();
    cmdBack_Click();
}

// Watches only the two number boxes; other objects go straight to the base filter.
bool FrmSettings::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QMainWindow::eventFilter(watched, event);
    // A focus into an editable box while another source is selected switches to Number. setChecked
    // emits no clicked signal, so the handler is called here, resetting the boxes to the whole
    // bank from 1.
    if (event->type() == QEvent::FocusIn && !m_refocusing && !edit->isReadOnly() && !Optselectnoques->isChecked()) {
        Optselectnoques->setChecked(true);
        Optselectnoques_Click();
    } else if (event->type() == QEvent::KeyPress) {
        // Example: "a" types text and is not a digit, so the message shows and true swallows the
        // key; Backspace's text is a control character, so it passes through to the box.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (typesText(text) && !digitsOnly(text)) {
            if (edit == txtQuestNum)
                MsgBox::information(QStringLiteral("Please Enter only Numeric value for Number of Questions"),
                                    QStringLiteral("Number of Questions"));
            else
                MsgBox::plain(QStringLiteral("Please Enter only Numeric value for starting question number"));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
