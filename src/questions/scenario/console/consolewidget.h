#pragma once
// The router console on screen: one tab per device, each a screen that takes the
// keys and shows what the engine's session shows. A thin layer: the engine does
// everything else.

#include "routerconsole.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>

namespace SimConsole {

class ConsoleScreen : public QPlainTextEdit {
    Q_OBJECT
public:
    ConsoleScreen(RouterConsole* console, int session, QWidget* parent);
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab completes

private:
    RouterConsole* m_console;
    int m_session;
};

class ConsoleWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ConsoleWidget(QWidget* parent = nullptr);
    ~ConsoleWidget() override;

    // A fresh console: the devices of the starting file, or bare routers by name
    // when there is none or it cannot be read (the reason is shown while idle).
    void startConsole(const QString& startingFileText, const QStringList& bareNames, const QString& idleNotice);
    // No input: one read-only page with the given text.
    void showStored(const QString& text);

    RouterConsole* console() { return m_console.get(); }
    QString transcript() const;
    ConsoleScreen* screen(int i) const;

private:
    std::unique_ptr<RouterConsole> m_console;
};

}  // namespace SimConsole
