#include "frmfeedback.h"

#include "exam/childwindows.h"
#include "grading/feedback.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "platform/windows.h"
#include "setup/designsize.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

namespace {

using Controls::label;

QLineEdit* textBox(QWidget* parent, const char* name, QRect r) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(r);
    return t;
}

// Keys that would reach the clipboard, whatever characters they carry.
bool clipboardKey(const QKeyEvent* e) {
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste);
}

}  // namespace

frmfeedback::frmfeedback(int qid, const QString& examName) : timeLimitMs(Feedback::kTimeLimitMs) {
    setObjectName(QStringLiteral("frmfeedback"));
    setWindowTitle(QStringLiteral("Feedback"));
    SetupWindows::fixDesignSize(this, Twips::size(7635, 4800));
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));  // 11.25 pt in the design

    label(this, "Label1", QStringLiteral("From"), 120, 120);
    txtfromaddr = textBox(this, "txtfromaddr", Twips::rect(1080, 120, 6255, 375));
    label(this, "Label2", QStringLiteral("To"), 120, 600);
    txttoaddr = textBox(this, "txttoaddr", Twips::rect(1080, 600, 6255, 375));
    txttoaddr->setReadOnly(true);
    label(this, "Label3", QStringLiteral("Subject"), 120, 1080);
    txtsubject = textBox(this, "txtsubject", Twips::rect(1080, 1080, 6255, 375));
    txtsubject->setReadOnly(true);
    txtmessage = new QPlainTextEdit(this);
    txtmessage->setObjectName(QStringLiteral("txtmessage"));
    txtmessage->setGeometry(Twips::rect(120, 1560, 7215, 2535));
    txtmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtmessage->setTabChangesFocus(true);
    cmdsend = new QPushButton(QStringLiteral("&Send"), this);
    cmdsend->setObjectName(QStringLiteral("cmdsend"));
    cmdsend->setGeometry(Twips::rect(6120, 4200, 1215, 375));
    cmdsend->setAutoDefault(false);

    // Every character typed into From passes the filter; an input method would go around it.
    txtfromaddr->installEventFilter(this);
    txtfromaddr->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(txtmessage, &QPlainTextEdit::textChanged, this, &frmfeedback::keepMessageLimit);
    connect(cmdsend, &QPushButton::clicked, this, &frmfeedback::cmdsend_Click);

    m_poster = new Feedback::Poster(this);
    connect(m_poster, &Feedback::Poster::finished, this, &frmfeedback::sent);

    // Load handling.
    txtsubject->setText(Feedback::subjectFor(qid, examName));
    txttoaddr->setText(Feedback::kToAddress);
    txtsubject->setCursorPosition(0);
    txttoaddr->setCursorPosition(0);
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
}

frmfeedback::~frmfeedback() { m_poster->cancel(); }

bool frmfeedback::sending() const { return m_poster->busy(); }

bool frmfeedback::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtfromaddr && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (clipboardKey(key)) {
            // Taken from any shortcut too, and then dropped.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const QString text = key->text();
            // Ctrl with a letter is a control character, whatever text the platform gives it.
            const bool control = key->modifiers().testFlag(Qt::ControlModifier) && key->key() >= Qt::Key_A &&
                                 key->key() <= Qt::Key_Z;
            if (control) return true;
            if (!text.isEmpty()) {
                for (QChar c : text)
                    if (!Feedback::fromKeyAllowed(c)) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmfeedback::keepMessageLimit() {
    if (m_limiting) return;
    const QString text = txtmessage->toPlainText();
    const int excess = int(text.size()) - kMessageLimit;
    if (excess <= 0) return;
    m_limiting = true;
    // What was just put in ends at the cursor: the excess of it goes.
    QTextCursor c = txtmessage->textCursor();
    int end = c.position();
    if (end < excess) end = int(text.size());
    int start = end - excess;
    // Never half of a surrogate pair.
    if (start > 0 && text.at(start).isLowSurrogate()) --start;
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    txtmessage->setTextCursor(c);
    m_limiting = false;
}

void frmfeedback::cmdsend_Click() {
    if (sending()) return;
    const Feedback::Check check = Feedback::check(txtfromaddr->text(), txtmessage->toPlainText());
    QPointer<frmfeedback> self(this);
    switch (check) {
    case Feedback::Check::NoFrom:
        MsgBox::information(Feedback::checkMessage(check));
        if (self) txtfromaddr->setFocus();
        return;
    case Feedback::Check::NoAt:
        MsgBox::plain(Feedback::checkMessage(check));
        if (!self) return;
        txtfromaddr->clear();
        txtfromaddr->setFocus();
        return;
    case Feedback::Check::NoMessage:
        MsgBox::information(Feedback::checkMessage(check));
        if (self) txtmessage->setFocus();
        return;
    case Feedback::Check::Ok: break;
    }
    cmdsend->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_poster->post(Feedback::pageUrl(),
                   Feedback::body(txtfromaddr->text(), txttoaddr->text(), txtsubject->text(), txtmessage->toPlainText()),
                   timeLimitMs);
}

void frmfeedback::sent(bool ok, const QString& reply) {
    unsetCursor();
    cmdsend->setEnabled(true);
    QPointer<frmfeedback> self(this);
    if (!ok) {
        // Everything typed stays, so the candidate can try again.
        MsgBox::plain(QStringLiteral("Error while sending or please check your internet connection"));
        return;
    }
    MsgBox::plain(reply);
    if (self) unloadForm();
}

void frmfeedback::unloadForm() {
    m_poster->cancel();
    Windows::unload<frmfeedback>();
    // A modal run ends with the form.
    if (isVisible()) done(QDialog::Rejected);
}

void frmfeedback::reject() { unloadForm(); }

void frmfeedback::closeEvent(QCloseEvent* event) {
    // The close box sends nothing, and drops a send under way.
    event->accept();
    unloadForm();
}

void frmfeedback::install() {
    ChildWindows::Ops ops;
    ops.show = [](const ChildWindows::Opening& o) {
        Windows::unload<frmfeedback>();
        frmfeedback* form = Windows::load<frmfeedback>(o.qid, o.examName);
        form->setWindowModality(Qt::ApplicationModal);
        form->exec();
    };
    // The clock neither updates nor closes the form.
    ops.unload = [] { Windows::unload<frmfeedback>(); };
    ChildWindows::install(ChildWindows::Kind::Feedback, std::move(ops));
}
