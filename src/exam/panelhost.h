#pragma once
// What a question panel may ask of the window it stands in. The exam window is the
// host; a panel reaches the window through this and nothing else, so what a kind
// depends on is here to read.

#include <QString>
#include <QVector>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

class PanelHost {
public:
    // The question frame starts this far (twips) below where its design puts it: the
    // part of it its bar spans is the frame.
    static constexpr int kQuestionFrameInset = 120;
    // Where the window places the question's text in the question frame (twips): 309
    // below the designed top.
    static constexpr int kQuestionTextLeft = 403;
    static constexpr int kQuestionTextTop = 309 - kQuestionFrameInset;

    // The type code of the shown question ("UA" while none). A panel's controls
    // outlive its questions, so their handlers act only while the kind is shown.
    virtual QString shownType() const = 0;

    // The two read-only modes: the review of the incorrect questions after grading,
    // and a saved result reopened from the list. Both show the stored answers and
    // store nothing; some kinds treat them apart (a reopened result disables their
    // controls, the review after grading leaves them live), so each can be asked.
    virtual bool readOnlyMode() const = 0;  // either of the two
    virtual bool postGradeReview() const = 0;
    virtual bool savedResultView() const = 0;

    // The candidate's text size in points; the kinds that follow it read it here.
    virtual int fontSize() const = 0;

    // Show Answer is on; and switching it off without the kind's own off step, so the
    // controls keep what it revealed (a kind that stores them on a move of its own).
    virtual bool showAnswerOn() const = 0;
    virtual void dropShowAnswer() = 0;

    // The window is minimised: nothing is laid out for a size it does not show.
    virtual bool windowMinimised() const = 0;
    // The window itself: a drag's floating copy moves over it.
    virtual QWidget* examWindow() = 0;

    // The window's question frame, where the kinds that use it show their question:
    // the frame and its scroll bar, the question labels the window placed for the
    // shown question (the last one carries its text), the exhibit picture under them,
    // and the explanation label of the read-only modes.
    virtual QFrame* questionFrame() const = 0;
    virtual QScrollBar* questionBar() const = 0;
    virtual const QVector<QLabel*>& questionLabels() const = 0;
    virtual QLabel* exhibitPicture() const = 0;
    virtual QLabel* explanationLabel() const = 0;

protected:
    ~PanelHost() = default;
};
