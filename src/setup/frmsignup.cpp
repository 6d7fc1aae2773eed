/*
 * Registers users: Submit, the default button so Enter triggers it, passes the user name and
 * candidate name to Users::signUp and reports the result. After a success both fields clear so
 * another user can be added at once. A failure result names which field to clear and which to
 * focus. Whatever finishes the dialog, it unloads itself and rebuilds the login window.
 */
#include "frmsignup.h"

#include "designsize.h"
#include "handover.h"
#include "users.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSignUp::frmSignUp() {
    setObjectName(QStringLiteral("frmSignUp"));
    setWindowTitle(QStringLiteral("User Sign Up"));
    setModal(true);
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    Windows::makeFixedDialog(this, Twips::size(6285, 3660));

    auto* fra = new QGroupBox(QStringLiteral("Sign Up"), this);
    fra->setObjectName(QStringLiteral("fraSignUp"));
    fra->setGeometry(10, 6, width() - 20, 150);

    auto* lblUser = new QLabel(QStringLiteral("Enter  User Name"), fra);
    lblUser->setGeometry(14, 32, 130, 24);
    txtUserName = new QLineEdit(fra);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(20);
    txtUserName->setGeometry(150, 30, 220, 26);
    auto* star1 = new QLabel(QStringLiteral("*"), fra);
    star1->setGeometry(376, 32, 12, 24);

    auto* lblName = new QLabel(QStringLiteral("Candidate Name"), fra);
    lblName->setGeometry(14, 74, 130, 24);
    txtName = new QLineEdit(fra);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(40);
    txtName->setGeometry(150, 72, 220, 26);
    auto* star2 = new QLabel(QStringLiteral("*"), fra);
    star2->setGeometry(376, 74, 12, 24);

    auto* note = new QLabel(QStringLiteral("*   Mandatory Fields"), fra);
    note->setGeometry(14, 114, 200, 24);

    cmdSubmit = new QPushButton(QStringLiteral("&Submit"), this);
    cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
    cmdSubmit->setGeometry(width() - 230, 166, 100, 30);
    cmdSubmit->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(width() - 120, 166, 100, 30);

    connect(cmdSubmit, &QPushButton::clicked, this, &frmSignUp::AddUser);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSignUp::cmdCancel_Click);
    // However the window closes (Close, Escape, the close box), the login window is
    // rebuilt so its list holds the users added meanwhile.
    connect(this, &QDialog::finished, this, [] {
        // The dialog is unloaded before the login window is rebuilt and shown.
        Windows::unload<frmSignUp>();
        Handover::ShowLoginWindow();
    });
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
}

// After a success the message shows, both fields clear and the focus stays where it was.
void frmSignUp::AddUser() {
    const Users::SignUpResult r = Users::signUp(txtUserName->text(), txtName->text());
    if (r.added) {
        MsgBox::information(r.message, r.title);
        txtName->clear();
        txtUserName->clear();
        return;
    }
    // A failure may come without a message, and the field it clears may differ from the one it
    // focuses; either may be none.
    if (!r.message.isEmpty()) MsgBox::information(r.message, r.title);
    QLineEdit* clear = r.cleared == Users::Field::Name ? txtName : r.cleared == Users::Field::UserName ? txtUserName : nullptr;
    if (clear) clear->clear();
    QLineEdit* focus = r.focus == Users::Field::Name ? txtName : r.focus == Users::Field::UserName ? txtUserName : nullptr;
    if (focus) focus->setFocus();
}

// done emits finished, so Close takes the same unload-and-login path as Escape and the close box.
void frmSignUp::cmdCancel_Click() { done(QDialog::Rejected); }
