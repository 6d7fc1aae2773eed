/*
 * Puts a RouterConsole on screen: each ConsoleScreen mirrors one session in a read-only text edit,
 * turns keys into console calls and then calls refresh. refresh brings the document up to the
 * session's lines and input line, mostly by appending or editing the last line in place.
 * ConsoleWidget owns the console, keeps one screen tab per device, and shows a floating notice
 * label that screens fill through their notice signal. startConsole builds a console and its
 * screens; showStored drops the console and shows a single page of text that takes no input.
 */
#include "consolewidget.h"

#include "router/console/idletext.h"
#include "ui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

namespace SimConsole {

namespace {

// A refused character as the notice names it: itself, or its code when it would
// not show (a non-breaking space, a control character).
QString named(char32_t u) {
    // A non-breaking space, for example, is named "U+00A0": the code is padded to four hex digits
    // and upper-cased.
    if (QChar::isPrint(u) && !QChar::isSpace(u)) return QString::fromUcs4(&u, 1);
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
}

QString namedList(const QString& characters) {
    QStringList out;
    for (char32_t u : QStringView(characters).toUcs4()) out << named(u);
    return out.join(u' ');
}

// Empty text counts as control, so keys with no text reach the base class.
bool onlyControl(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) return false;
    return true;
}

}  // namespace

ConsoleScreen::ConsoleScreen(RouterConsole* console, int session, QWidget* parent)
    : QPlainTextEdit(parent), m_console(console), m_session(session) {
    // Typing reaches the console through keyPressEvent, never the document directly.
    setReadOnly(true);
    // Selectable by keyboard keeps the text cursor drawn: it shows where typing goes.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFont(QStringLiteral("Courier New"), 10));
    setFocusPolicy(Qt::StrongFocus);
    // The screen only grows; an undo history of it would grow with every key.
    document()->setUndoRedoEnabled(false);
    refresh();
}

// Replaces the whole document; no input line is counted while the session waits for Return.
void ConsoleScreen::rebuild() {
    setPlainText(m_console->screenText(m_session));
    const Session& ss = m_console->session(m_session);
    m_live = ss.started;
    m_lines = ss.lines.size();
    m_inputShown = ss.started && !ss.awaitingReturn;
}

void ConsoleScreen::refresh() {
    if (!m_console) return;
    const Session& ss = m_console->session(m_session);
    // A full rebuild is needed while the idle text stands, when the session has not started, or
    // when the session has fewer lines than are shown.
    if (!m_live || !ss.started || ss.lines.size() < m_lines) {
        rebuild();
    } else if (m_inputShown && !ss.awaitingReturn && ss.lines.size() == m_lines) {
        // A key on the line being typed: change that line in place, from where it
        // differs, so only it is laid out and painted again.
        const QString line = m_console->inputLine(m_session);
        const QTextBlock last = document()->lastBlock();
        const QString shown = last.text();
        qsizetype same = 0;
        while (same < line.size() && same < shown.size() && line[same] == shown[same]) ++same;
        // Shown "R1#sh" and line "R1#show" give same = 5, and "ow" is inserted at the end; shown
        // "R1#show" and line "R1#sho" give same = 6, and the last character is replaced by
        // nothing.
        if (same < line.size() || same < shown.size()) {
            QTextCursor c(last);
            c.setPosition(last.position() + int(same));
            c.setPosition(last.position() + int(shown.size()), QTextCursor::KeepAnchor);
            c.insertText(line.mid(same));
        }
    } else {
        // Replace the input line, then append what the session added since.
        QTextCursor c(document());
        c.beginEditBlock();
        c.movePosition(QTextCursor::End);
        if (m_inputShown) {
            c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            // Removes the line break before the old input line so the first add below does not
            // leave a blank line; with no lines there is no break.
            if (m_lines > 0) c.deletePreviousChar();
        }
        qsizetype shown = m_lines;
        auto add = [&](const QString& line) {
            // shown counts the lines already in the document; there is no break before the first.
            if (shown++ > 0) c.insertBlock();
            c.insertText(line);
        };
        for (qsizetype i = m_lines; i < ss.lines.size(); ++i) add(ss.lines[i]);
        m_lines = ss.lines.size();
        m_inputShown = !ss.awaitingReturn;
        if (m_inputShown) add(m_console->inputLine(m_session));
        c.endEditBlock();
    }
    // The cursor is placed by its position in the document: moving it there step by
    // step costs time in proportion to the line, and a line may be very long.
    const QTextBlock last = document()->lastBlock();
    QTextCursor at(document());
    // A block's length includes its separator, hence the -1: by default the cursor goes to the end
    // of the line.
    at.setPosition(last.position() + last.length() - 1);
    if (const int column = m_console->cursorColumn(m_session); column >= 0)
        at.setPosition(last.position() + std::clamp(column, 0, last.length() - 1));
    setTextCursor(at);
    // Scrolling left first lets ensureCursorVisible scroll only as far right as the cursor needs.
    horizontalScrollBar()->setValue(0);
    ensureCursorVisible();
}

// A refused paste names only its own characters. Typed ones build up in m_refusedOnLine without
// repeats until Enter, Ctrl+C or an accepted paste clears it.
void ConsoleScreen::refused(const QString& characters, bool pasted) {
    QApplication::beep();
    if (pasted) {
        emit notice(QStringLiteral("Nothing pasted: the console takes only plain ASCII characters, not %1.").arg(namedList(characters)));
        return;
    }
    for (char32_t u : QStringView(characters).toUcs4())
        if (!m_refusedOnLine.contains(QString::fromUcs4(&u, 1))) m_refusedOnLine += QString::fromUcs4(&u, 1);
    emit notice(QStringLiteral("Not typed: %1 (the console takes only plain ASCII characters).").arg(namedList(m_refusedOnLine)));
}

void ConsoleScreen::pasteText(const QString& text) {
    if (!m_console || text.isEmpty()) return;
    // The console returns the characters it refused; when there are any, the notice says nothing
    // was pasted.
    const QString refusedCharacters = m_console->paste(m_session, text);
    if (!refusedCharacters.isEmpty()) {
        refused(refusedCharacters, true);
        return;
    }
    m_refusedOnLine.clear();
    emit notice(QString());
    refresh();
}

void ConsoleScreen::keyPressEvent(QKeyEvent* e) {
    if (!m_console) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {  // Ctrl+V, Shift+Insert
        pasteText(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const int s = m_session;
    // The keypad flag is ignored so keypad keys act like their main-keyboard ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_Z: m_console->ctrlZ(s); break;
        case Qt::Key_A: m_console->cursorHome(s); break;
        case Qt::Key_E: m_console->cursorEnd(s); break;
        case Qt::Key_U: m_console->eraseToStart(s); break;
        case Qt::Key_K: m_console->eraseToEnd(s); break;
        case Qt::Key_W: m_console->eraseWord(s); break;
        case Qt::Key_B: m_console->cursorLeft(s); break;
        case Qt::Key_F: m_console->cursorRight(s); break;
        case Qt::Key_P: m_console->historyUp(s); break;
        case Qt::Key_N: m_console->historyDown(s); break;
        case Qt::Key_C:
            // Copies what is selected; with nothing selected it is the break key.
            if (textCursor().hasSelection()) {
                copy();
                e->accept();
                return;
            }
            m_console->ctrlC(s);
            m_refusedOnLine.clear();
            emit notice(QString());
            break;
        default: QPlainTextEdit::keyPressEvent(e); return;  // select all and the like
        }
    } else if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    } else {
        const bool shift = mods & Qt::ShiftModifier;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_console->enter(s);
            m_refusedOnLine.clear();
            emit notice(QString());
            break;
        case Qt::Key_Backspace: m_console->backspace(s); break;
        case Qt::Key_Delete: m_console->deleteChar(s); break;
        case Qt::Key_Tab: m_console->tab(s); break;
        case Qt::Key_Up: m_console->historyUp(s); break;
        case Qt::Key_Down: m_console->historyDown(s); break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (shift) {  // selects, for copying
                QPlainTextEdit::keyPressEvent(e);
                return;
            }
            if (e->key() == Qt::Key_Left) m_console->cursorLeft(s);
            else if (e->key() == Qt::Key_Right) m_console->cursorRight(s);
            else if (e->key() == Qt::Key_Home) m_console->cursorHome(s);
            else m_console->cursorEnd(s);
            break;
        default:
            // Keys with no printable text, such as page keys, go to the base class.
            if (onlyControl(e->text())) {
                QPlainTextEdit::keyPressEvent(e);
                return;
            }
            // typeText returns the characters it refused.
            if (const QString r = m_console->typeText(s, e->text()); !r.isEmpty()) refused(r, false);
        }
    }
    e->accept();
    // Every key handled here ends with the screen brought up to date.
    refresh();
}

void ConsoleScreen::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    ensureCursorVisible();  // the line being typed stays in view when the screen shrinks
}

void ConsoleScreen::mouseReleaseEvent(QMouseEvent* e) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A middle-button paste from the selection clipboard is taken only where the platform has one.
    if (m_console && e->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        pasteText(clipboard->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

void ConsoleScreen::contextMenuEvent(QContextMenuEvent* e) {
    // The menu is deleted when exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    if (m_console) {
        QAction* paste = menu->addAction(QStringLiteral("&Paste"));
        paste->setObjectName(QStringLiteral("actconsolepaste"));
        // Whether Paste is enabled is read once, when the menu opens.
        paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        connect(paste, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(e->globalPos());
}

ConsoleWidget::ConsoleWidget(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabconsole"));
    setDocumentMode(true);
    // The notice stands over the screen's text, clear of the tabs and of the line
    // being typed.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblconsolenotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setFrameShape(QFrame::Box);
    m_notice->setMargin(3);
    m_notice->setAutoFillBackground(true);
    QPalette p = m_notice->palette();
    p.setColor(QPalette::WindowText, QColor(160, 0, 0));
    p.setColor(QPalette::Window, QColor(255, 250, 225));
    m_notice->setPalette(p);
    m_notice->hide();
    // Where the notice goes depends on the current page's cursor, so it is placed again when the
    // tab changes.
    connect(this, &QTabWidget::currentChanged, this, &ConsoleWidget::placeNotice);
    // A device's screen may have gained lines while another was typed at (what the
    // device reports by itself): they show when it comes to the front.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (ConsoleScreen* shown = screen(index)) shown->refresh();
    });
}

void ConsoleWidget::setNotice(const QString& text) {
    m_notice->setText(text);
    placeNotice();
}

// Hides the notice when it is empty or there is no page; otherwise it is sized to its hint but
// kept within the area's width less 16, and never below 80. An area 600 wide and a hint of 300
// give 300; an area 90 wide gives max(80, 74) = 80.
void ConsoleWidget::placeNotice() {
    QWidget* page = currentWidget();
    if (m_notice->text().isEmpty() || !page) {
        m_notice->hide();
        return;
    }
    // Over the text area, in the half away from the line being typed.
    QWidget* view = page;
    int typingY = 0;
    if (auto* screen = qobject_cast<ConsoleScreen*>(page)) {
        view = screen->viewport();
        typingY = screen->cursorRect().center().y();
    }
    const QRect area(view->mapTo(this, QPoint(0, 0)), view->size());
    const int width = std::min(m_notice->sizeHint().width(), std::max(80, area.width() - 16));
    const int height = m_notice->heightForWidth(width);
    m_notice->resize(width, height);
    // With the typing in the top half the notice goes to the bottom: in a view 400 high, a cursor
    // at y 100 puts it below.
    const bool below = typingY < view->height() / 2;
    // Right-aligned 8 pixels in, and 4 from the top or bottom edge.
    m_notice->move(area.right() - 8 - width, below ? area.bottom() - 4 - height : area.top() + 4);
    m_notice->show();
    m_notice->raise();
}

void ConsoleWidget::resizeEvent(QResizeEvent* e) {
    QTabWidget::resizeEvent(e);
    placeNotice();
}

// The screens hold a raw pointer to m_console; left to the base class they would be deleted after
// m_console is destroyed.
ConsoleWidget::~ConsoleWidget() { clearScreens(); }

void ConsoleWidget::clearScreens() {
    while (count() > 0) {
        QWidget* w = widget(0);
        removeTab(0);
        // Deleted only after removeTab, which does not delete the page.
        delete w;
    }
    setNotice(QString());
}

void ConsoleWidget::startConsole(const QString& startingFileText, const QStringList& bareNames, const QString& idleNotice,
                                 const QString& unopened) {
    // The old screens go before the console they point at is replaced.
    clearScreens();
    m_console = std::make_unique<RouterConsole>();
    QString notice = idleNotice;
    QString error;
    // Same fallback as the transcript replay: bare devices by name, or a single "Router".
    if (startingFileText.isEmpty() || !m_console->start(startingFileText, &error)) {
        QString why;
        if (!unopened.isEmpty())
            why = QStringLiteral("The starting configuration %1 could not be opened; the devices start without it.").arg(unopened);
        else if (!startingFileText.isEmpty())
            why = QStringLiteral("The starting configuration could not be read (%1).").arg(error);
        // The reason comes first, joined to any idle notice by a space.
        if (!why.isEmpty()) notice = why + (notice.isEmpty() ? QString() : u' ' + notice);
        m_console->startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    }
    m_console->setIdleNotice(notice);
    for (int i = 0; i < m_console->count(); ++i) {
        auto* screen = new ConsoleScreen(m_console.get(), i, this);
        screen->setObjectName(QStringLiteral("txtconsole%1").arg(i));
        connect(screen, &ConsoleScreen::notice, this, &ConsoleWidget::setNotice);
        Controls::keepAccessKeysOut(screen);
        addTab(screen, m_console->deviceName(i));
    }
}

void ConsoleWidget::showStored(const QString& text) {
    clearScreens();
    m_console.reset();
    // With no console the screen's refresh returns at once and its keys go to the base class.
    auto* screen = new ConsoleScreen(nullptr, 0, this);
    screen->setObjectName(QStringLiteral("txtconsole0"));
    QString shown = text;
    // CRLF line ends become single line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    screen->setPlainText(shown);
    addTab(screen, QStringLiteral("Transcript"));
}

// With no console the idle text is given.
QString ConsoleWidget::transcript() const { return m_console ? m_console->transcript() : SimConsole::kIdleText; }

// Null for pages that are not screens, or an index with no page.
ConsoleScreen* ConsoleWidget::screen(int i) const { return qobject_cast<ConsoleScreen*>(widget(i)); }

}  // namespace SimConsole
