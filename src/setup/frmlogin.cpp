/*
 * Builds the first main window: a banner, four framing lines, a read-only guide, an editable
 * user-name combo filled from Users, and buttons to sign up, log in and exit. Logging in starts
 * from the Enter button or from Return or Enter typed in the combo, which eventFilter catches, and
 * both paths run LoginUser. A successful login stores the names in Module1, opens the mode window
 * through Handover and unloads this window. A failed one may show a message and returns focus to
 * the combo. The close box exits the program.
 */
#include "frmlogin.h"

#include "designsize.h"
#include "frmabout.h"
#include "ui/banner.h"
#include "frmsignup.h"
#include "handover.h"
#include "users.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "startup/helpexit.h"
#include "startup/module1.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Draws a one-pixel rule as a boxed frame of the given rectangle, in the stylesheet's colour.
QFrame* line(QWidget* parent, QRect r) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    f->setStyleSheet(QStringLiteral("color: rgb(16, 42, 92);"));
    f->setGeometry(r);
    return f;
}
}  // namespace

frmLogin::frmLogin() {
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("LOGIN"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    menu = CommonMenuBar::build(this, QStringLiteral("&Cert Mode(Linear)"));
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(false); });
    Windows::makeFixedDialog(this, Twips::size(11910, 8295));

    auto* central = new QWidget(this);
    setCentralWidget(central);
    // Pixel width used by the layout below, 8 px narrower than the design width.
    const int w = Twips::px(11910) - 8;

    auto* banner = new Banner(central);
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->setGeometry(0, 0, w, 92);

    // Four lines framing the window below the banner.
    line(central, QRect(8, 100, w - 16, 1));
    line(central, QRect(8, 488, w - 16, 1));
    // At 389 px tall, the vertical lines run from y 100 to 488 and meet both horizontal lines. The
    // right one, at x w-9, sits on the last pixel of the top line, which starts at 8 and is w-16
    // wide.
    line(central, QRect(8, 100, 1, 389));
    line(central, QRect(w - 9, 100, 1, 389));

    auto* fraGuide = new QGroupBox(QStringLiteral("Please Read ..."), central);
    fraGuide->setObjectName(QStringLiteral("fraGuide"));
    fraGuide->setGeometry(20, 110, 450, 368);
    txtGuide = new QTextEdit(fraGuide);
    txtGuide->setObjectName(QStringLiteral("txtGuide"));
    txtGuide->setReadOnly(true);
    txtGuide->setGeometry(12, 26, 426, 330);

    auto* fraLogin = new QGroupBox(QStringLiteral("Candidate Login"), central);
    fraLogin->setObjectName(QStringLiteral("fraLogin"));
    // Starts at 490 and is w-510 wide, so its right edge is at w-20, where the Exit button (w-170
    // plus 150) also ends.
    fraLogin->setGeometry(490, 110, w - 510, 260);
    lblSelect = new QLabel(QStringLiteral("Select a UserName"), fraLogin);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    lblSelect->setGeometry(20, 36, 220, 22);
    cboUname = new QComboBox(fraLogin);
    cboUname->setObjectName(QStringLiteral("cboUname"));
    cboUname->setEditable(true);
    // Typed names are not added to the list; Users::login judges the text as it stands.
    cboUname->setInsertPolicy(QComboBox::NoInsert);
    cboUname->setEditText(QStringLiteral("[SELECT]"));
    cboUname->setToolTip(QStringLiteral("Press Enter key or Enter Button below to get next Screen"));
    cboUname->setGeometry(20, 62, w - 550, 28);
    cmdNewUser = new QPushButton(QStringLiteral("&New User Sign Up"), fraLogin);
    cmdNewUser->setObjectName(QStringLiteral("cmdNewUser"));
    cmdNewUser->setGeometry(20, 120, w - 550, 34);
    cmdEnter = new QPushButton(QStringLiteral(" &Enter"), fraLogin);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setGeometry(20, 170, w - 550, 34);

    cmdExit = new QPushButton(QStringLiteral("E&xit"), central);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(w - 170, 430, 150, 34);

    connect(cmdEnter, &QPushButton::clicked, this, &frmLogin::LoginUser);
    // The Enter key in the combo box logs in; taken here so the combo box never sees it twice.
    cboUname->installEventFilter(this);
    cboUname->lineEdit()->installEventFilter(this);
    connect(cmdExit, &QPushButton::clicked, this, [] { HelpExit::ExitProgram(); });
    connect(cmdNewUser, &QPushButton::clicked, this, [] {
        frmSignUp* signUp = Windows::load<frmSignUp>();
        signUp->exec();
    });

    LoadUserList();
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
    cboUname->setFocus();
}

// Clearing first keeps repeated calls from listing names twice. The edit text is set after
// addItems, which would otherwise leave the first listed name showing.
void frmLogin::LoadUserList() {
    cboUname->clear();
    cboUname->addItems(Users::userNames());
    cboUname->setEditText(Users::kDefaultUser);
    ShowLoginGuide();
}

void frmLogin::ShowLoginGuide() {
    const QString crlf = QStringLiteral("\r\n");
    txtGuide->setPlainText(
        crlf + QStringLiteral("  1. Default user is the default name given to the candidate who takes the") +
        QStringLiteral(" practice tests. If you do not want to create a separate username just leave ") +
        QStringLiteral("it as it is..") + crlf + crlf +
        QStringLiteral("  2. Click on New User SignUp button to register a new user name to be used to ") +
        QStringLiteral("take exams on the specified name.") + crlf + crlf +
        QStringLiteral("  3. Click Enter button to go to the next screen.") + crlf + crlf +
        QStringLiteral("  4.  Please read help contents for navigating through the program or getting any "
                       "clarifications."));
}

void frmLogin::LoginUser() {
    const Users::LoginResult r = Users::login(cboUname->currentText());
    if (!r.loggedIn) {
        if (!r.message.isEmpty()) MsgBox::information(r.message, r.title);
        // putBackDefault replaces the rejected text with the default user name; an empty message
        // shows no box.
        if (r.putBackDefault) cboUname->setEditText(Users::kDefaultUser);
        cboUname->setFocus();
        return;
    }
    // The names from the login result go to Module1 before the mode window opens and before this
    // window is unloaded.
    Module1::gstrUserName = r.userName;
    Module1::gstrCandidateName = r.candidateName;
    Handover::ShowModeWindow();
    Windows::unload<frmLogin>();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the keypad key. Returning true stops the event, so neither the combo nor
        // its line edit acts on it as well; other events go to the base class.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoginUser();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmLogin::closeEvent(QCloseEvent* event) {
    // The program unloads this window without closing it, so a close comes from the close box.
    event->ignore();
    HelpExit::ExitProgram();
}
