#pragma once
// The picture drag-and-drop window ("DT1", caption "Simulator"): answer texts are
// dragged onto placeholders over the question's picture, then saved with Save &
// Close. One instance, shown modally over the exam window in its window state and
// loaded afresh from the database at every opening.
//
// Scroll bars count in twips, as the design does; content moves by their value
// turned into pixels.

#include "questions/interactive/dt1rules.h"
#include "exam/childwindows.h"
#include "ui/modmousescroll.h"

#include <QDialog>
#include <QPixmap>
#include <QVector>

class InWindowDrag;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// A picture box that takes the size of its picture and holds the placeholders.
class Dt1Picture : public QWidget {
    Q_OBJECT
public:
    explicit Dt1Picture(QWidget* parent);
    // Shows the picture and takes its size; a null picture keeps the box's size, white.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

class frmsimudragdrop : public QDialog, public Modmousescroll::WheelTarget {
    Q_OBJECT
public:
    // Builds the window whole and loads the question it is opened for, in its mode.
    explicit frmsimudragdrop(const ChildWindows::Opening& opening);
    ~frmsimudragdrop() override;

    // Installs the window's hand-over entry for the exam window.
    static void install();
    // The entry's show: loads the window, gives it the exam window's state and
    // shows it modally; returns once it has closed.
    static void showModally(const ChildWindows::Opening& opening);

    // Closes without saving; "&Close" in the read-only modes.
    void cmdcancel_Click();
    void cmdsaveandclose_Click();
    // The exam's time-out: stores what the placeholders show as Save & Close does,
    // then closes, also when the write was refused (said once): the exam is ending.
    void closeAtTimeOut();
    void cmdShowAns_Click();
    void cmdreset_Click();
    void cmdflashcard_Click();
    void cmdexhibit_Click() {}  // the Exhibit button does nothing

    // Wheel routing: a notch over the question area or the answer area moves its bar.
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void FrameZoom(QWidget* fram, int MouseKeys, int Rotation, int Xpos, int Ypos);
    // One notch on a shown bar: towards the user (Rotation < 0) 350 down, the maximum
    // once 350 or less remain; away from the user 350 up, Min + 10 once 350 or less
    // remain. Always within Min..Max.
    static int wheelValue(int value, int minimum, int maximum, int Rotation);
    static void WheelScrollBar(QScrollBar* bar, int Rotation);

    // ---- State (tests read it) ----------------------------------------------
    enum class Mark { Idle, Hover, Correct, Wrong };
    // Answer number on each placeholder (0 = empty), and its colour mark.
    const QVector<int>& placements() const { return m_placed; }
    const QVector<Mark>& marks() const { return m_marks; }
    // Answer numbers of the shown answer labels, in label order.
    QVector<int> shownOrder() const;
    bool showAnswerOn() const { return m_showAnswer; }
    bool panelShown() const { return m_panel; }
    const Dt1Rules::Question& question() const { return m_q; }
    InWindowDrag* drag() const { return m_drag; }

    static QColor colourOf(Mark mark);

    // ---- Controls -----------------------------------------------------------
    QFrame* fraqid = nullptr;
    QLabel* lblquestid = nullptr;
    QLabel* lblsimuqid = nullptr;
    QLabel* lbltime = nullptr;
    QPushButton* cmdflashcard = nullptr;
    QPushButton* cmdreset = nullptr;
    QFrame* FraDragType1qus = nullptr;
    QLabel* lbldragtype1qus = nullptr;
    Dt1Picture* PicDragType1 = nullptr;
    QVector<QLabel*> lblsetans;  // the twelve placeholders
    QLabel* lblcorrectanswer = nullptr;
    Dt1Picture* piccorans = nullptr;
    QVector<QLabel*> lblrevcorans;  // the twelve correct answers of the review panel
    QScrollBar* VscDragType1 = nullptr;
    QScrollBar* HScroldragtype1 = nullptr;
    QFrame* FraDragType1Ans = nullptr;
    QVector<QLabel*> lblansoption;  // the twelve answer labels
    QScrollBar* vscrollans = nullptr;
    QPushButton* cmdexhibit = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdsaveandclose = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;  // Escape and the close box: Cancel

private:
    void buildControls();
    void Form_Load();
    void Form_Resize();
    void SetDt1WindowMode();
    void SetDt1ReadOnly();
    void LoadDt1Question();
    void ShowDt1Placeholders();
    void ShowDt1Options();
    void RestoreDt1Answers();
    void ShowDt1FlashCardButton();
    void ShowDt1CorrectPanel();
    void PlaceDt1ReviewPanel();
    void SetDt1PictureScrollBars();
    void SetDt1AnswerScrollBar();
    void HScroldragtype1_Change(int value);
    void VscDragType1_Change(int value);
    void vscrollans_Change(int value);
    void showPlacements();
    void setShowAnswerButton(bool on);
    void placeQuestionText();
    void recordAnswerTops();
    QPixmap loadPicture() const;
    int shownPlaceholders() const { return int(m_q.placeholders.size()); }
    bool readOnly() const;
    bool panelByMode() const;

    const ChildWindows::Opening m_opening;
    Dt1Rules::Question m_q;
    QVector<int> m_placed;
    QVector<Mark> m_marks;
    bool m_showAnswer = false;
    bool m_panel = false;
    InWindowDrag* m_drag = nullptr;
    int mintDt1QuesTop = 0;         // the question text's Top at bar value 0 (pixels)
    int m_pictureLeft = 0;          // the picture's Left at bar value 0 (pixels)
    QVector<int> mintDt1AnsTop;     // each answer label's Top at bar value 0 (pixels)
};
