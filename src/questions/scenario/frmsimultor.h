#pragma once
// The router-simulation window: the question, the instructions, the router console
// and Show Answer, Reset, Save and Close, Cancel, the explanation and the (inert)
// Exhibit. Each opening loads it afresh for the shown question.

#include "exam/childwindows.h"
#include "ui/modmousescroll.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSplitter;
namespace SimConsole {
class ConsoleWidget;
}

class frmsimultor : public QDialog, public Modmousescroll::WheelTarget {
    Q_OBJECT
public:
    // The window for the question and mode it is opened for.
    explicit frmsimultor(const ChildWindows::Opening& opening);
    ~frmsimultor() override;

    // Installs the window's child-window entry (called once at start-up).
    static void install();
    // Loads the window for the question opened and shows it modally, maximised with
    // the exam window; returns when it has closed.
    static void showFor(const ChildWindows::Opening& opening);

    void cmdcancel_Click();
    void cmdsaveclose_Click();
    // The exam's time-out: saves the transcript and checks it as Save and Close does,
    // then closes, also when the save failed (said once): the exam is ending.
    void closeAtTimeOut();
    void cmdreset_Click();
    void cmdShowAns_Click();
    void cmdflash_Click();
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void FrameZoom(QWidget* fram, int MouseKeys, int Rotation, int Xpos, int Ypos);
    // One notch: Value + 350 up to Max towards the user, else Value - 350 down to
    // Min + 10 (kept within the bar's range).
    static void WheelScrollBar(QScrollBar* bar, int Rotation);

    bool showAnswerOn() const { return m_showAnswerOn; }
    int qid() const { return m_qid; }
    SimConsole::ConsoleWidget* consoleWidget() const { return m_console; }

    QFrame* fraqid = nullptr;
    QLabel* lblquestid = nullptr;
    QLabel* lblsimuqid = nullptr;
    QLabel* lbltime = nullptr;
    QPushButton* cmdflash = nullptr;
    QFrame* frasimuqus = nullptr;
    QLabel* lblsimuqus = nullptr;
    QScrollBar* vscsimuqus = nullptr;
    QFrame* Frasimuinstr = nullptr;
    QLabel* lblsimuinstr1 = nullptr;
    QLabel* lblsimuinstr2 = nullptr;
    QScrollBar* vscsimuinstr = nullptr;
    QScrollBar* hscsimuinstr = nullptr;
    QFrame* frasimuactx = nullptr;
    QSplitter* splconsole = nullptr;  // the console above, the listing below when shown
    QPlainTextEdit* txtlisting = nullptr;
    QPushButton* cmdsimuexhibit = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdsaveclose = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void load();
    void LoadSimQuestion();
    void ShowSimInstructions();
    void DisableSimControls();
    void SetFlashCardVisibility();
    void startConsole();
    void showListing(bool readOnly);
    void setShowAnswer(bool on);
    void fitBars();
    void Form_Resize();
    // Save and Close's saving: false, after saying why, when nothing was saved.
    bool saveTranscript();

    const ChildWindows::Opening m_opening;
    int m_qid = 0;
    bool m_readOnly = false;
    bool m_showAnswerOn = false;
    bool m_resizing = false;
    int m_questionTop = 0;  // pixels
    int m_titleTop = 0;
    QString mstrStoredTranscript;  // what the read-only console shows of the stored session
    SimConsole::ConsoleWidget* m_console = nullptr;
};
