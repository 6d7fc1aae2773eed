/*
 * Puts the console engine's sessions on screen as tabs. startConsole builds a fresh RouterConsole
 * and one ConsoleScreen per session index, and each screen holds a raw pointer to the engine this
 * widget owns. A screen passes each key to the engine for its session, then redraws the whole text
 * from screenText. showStored drops the engine and shows fixed text in a screen with no console,
 * which then acts as a plain read-only editor. Every rebuild, and the destructor, deletes the old
 * pages before the engine goes, so no screen is left pointing at a console that no longer exists.
 */
#include "consolewidget.h"

#include "idletext.h"
#include "ui/controls.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace SimConsole {

ConsoleScreen::ConsoleScreen(RouterConsole* console, int session, QWidget* parent)
    : QPlainTextEdit(parent), m_console(console), m_session(session) {
    // Read-only, so the editor never edits the text itself: typing reaches the engine through
    // keyPressEvent, and refresh replaces the text.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFont(QStringLiteral("Courier New"), 10));
    setFocusPolicy(Qt::StrongFocus);
    // With no console, refresh returns at once, so a stored screen stays empty until showStored
    // sets its text.
    refresh();
}

void ConsoleScreen::refresh() {
    if (!m_console) return;
    // The whole document is replaced on every key. The cursor then moves to the end so the latest
    // prompt shows, and the scroll goes back to column 0, since with no wrapping the end of a long
    // line would leave the view scrolled right.
    setPlainText(m_console->screenText(m_session));
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    horizontalScrollBar()->setValue(0);
}

void ConsoleScreen::keyPressEvent(QKeyEvent* e) {
    // No engine means a stored transcript: keys get the editor's normal read-only handling, which
    // is selection and movement.
    if (!m_console) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const int s = m_session;
    if (e->modifiers() & Qt::ControlModifier) {
        // Ctrl+Z is the only control key sent to the engine. Other Ctrl keys go to the editor so
        // copying works, and they cause no redraw.
        if (e->key() == Qt::Key_Z) m_console->ctrlZ(s);
        else {
            QPlainTextEdit::keyPressEvent(e);  // copy and the like
            return;
        }
    } else {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: m_console->enter(s); break;
        case Qt::Key_Backspace: m_console->backspace(s); break;
        case Qt::Key_Tab: m_console->tab(s); break;
        case Qt::Key_Up: m_console->historyUp(s); break;
        case Qt::Key_Down: m_console->historyDown(s); break;
        default:
            // Keys that produce no text, such as Shift or the function keys, go to the editor
            // without a redraw. Any key with text is typed into the session.
            if (e->text().isEmpty()) {
                QPlainTextEdit::keyPressEvent(e);
                return;
            }
            m_console->typeText(s, e->text());
        }
    }
    e->accept();
    refresh();
}

ConsoleWidget::ConsoleWidget(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabconsole"));
    setDocumentMode(true);
}

ConsoleWidget::~ConsoleWidget() {
    // Runs in the destructor body, while m_console still exists, so the pages go before the engine
    // they point at.
    while (count() > 0) {
        QWidget* w = widget(0);
        removeTab(0);
        delete w;
    }
}

void ConsoleWidget::startConsole(const QString& startingFileText, const QStringList& bareNames, const QString& idleNotice) {
    while (count() > 0) {
        QWidget* w = widget(0);
        removeTab(0);
        delete w;
    }
    m_console = std::make_unique<RouterConsole>();
    QString notice = idleNotice;
    QString error;
    // Empty starting text goes straight to bare routers. A start that fails puts the reason ahead
    // of the given notice: error "x" with notice "n" shows "The starting configuration could not
    // be read (x). n".
    if (startingFileText.isEmpty() || !m_console->start(startingFileText, &error)) {
        if (!startingFileText.isEmpty())
            notice = QStringLiteral("The starting configuration could not be read (%1).").arg(error) +
                     (notice.isEmpty() ? QString() : u' ' + notice);
        // With no names given, a single device called "Router" is made.
        m_console->startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    }
    m_console->setIdleNotice(notice);
    // Tab i is bound to session i and named txtconsole0, txtconsole1 and so on.
    for (int i = 0; i < m_console->count(); ++i) {
        auto* screen = new ConsoleScreen(m_console.get(), i, this);
        screen->setObjectName(QStringLiteral("txtconsole%1").arg(i));
        Controls::keepAccessKeysOut(screen);
        addTab(screen, m_console->deviceName(i));
    }
}

void ConsoleWidget::showStored(const QString& text) {
    while (count() > 0) {
        QWidget* w = widget(0);
        removeTab(0);
        delete w;
    }
    m_console.reset();
    auto* screen = new ConsoleScreen(nullptr, 0, this);
    screen->setObjectName(QStringLiteral("txtconsole0"));
    QString shown = text;
    // Turns each CR LF pair into a single line break.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    screen->setPlainText(shown);
    addTab(screen, QStringLiteral("Transcript"));
}

// With no engine (a stored view, or never started) this returns kIdleText, not the text on screen.
QString ConsoleWidget::transcript() const { return m_console ? m_console->transcript() : SimConsole::kIdleText; }

// Null when the index has no page or the page is not a ConsoleScreen.
ConsoleScreen* ConsoleWidget::screen(int i) const { return qobject_cast<ConsoleScreen*>(widget(i)); }

}  // namespace SimConsole
