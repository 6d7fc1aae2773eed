#pragma once
// The router console on screen: one tab per device, each a screen that takes the
// keys and shows what the engine's session shows. A thin layer: the engine does
// everything else.

#include "router/console/routerconsole.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>

class QLabel;

namespace SimConsole {

// The screen follows its session by appending what is new and redrawing only the
// line being typed, so a key costs the same on a long transcript as on a short one.
class ConsoleScreen : public QPlainTextEdit {
    Q_OBJECT
public:
    ConsoleScreen(RouterConsole* console, int session, QWidget* parent);
    void refresh();
    // Types the text as if keyed (see RouterConsole::paste).
    void pasteText(const QString& text);

signals:
    // What the console could not take (empty: the notice goes away).
    void notice(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab completes

private:
    void rebuild();
    void refused(const QString& characters, bool pasted);

    RouterConsole* m_console;
    int m_session;
    // What the document holds: the session's first m_lines lines, then its input
    // line when m_inputShown; m_live is false while the idle text stands there.
    bool m_live = false;
    qsizetype m_lines = 0;
    bool m_inputShown = false;
    QString m_refusedOnLine;  // refused while typing the current line
};

class ConsoleWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ConsoleWidget(QWidget* parent = nullptr);
    ~ConsoleWidget() override;

    // A fresh console: the devices of the starting file, or bare routers by name
    // when there is none or it cannot be read (the reason is shown while idle).
    // `unopened` names a starting file that could not be opened, and why.
    void startConsole(const QString& startingFileText, const QStringList& bareNames, const QString& idleNotice,
                      const QString& unopened = QString());
    // No input: one read-only page with the given text.
    void showStored(const QString& text);

    RouterConsole* console() { return m_console.get(); }
    QString transcript() const;
    ConsoleScreen* screen(int i) const;
    // Says what the console could not take; empty while there is nothing to say.
    QLabel* noticeLabel() const { return m_notice; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearScreens();
    void setNotice(const QString& text);
    void placeNotice();

    std::unique_ptr<RouterConsole> m_console;
    QLabel* m_notice = nullptr;
};

}  // namespace SimConsole
