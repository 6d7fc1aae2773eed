#pragma once
// Fill-in in a text ("F1") in the exam window: the text laid out like the text
// drag-and-drop kind, never wrapped, with a text box on each blank.

#include "exam/questionpanel.h"
#include "questions/interactive/blanktext.h"

#include <QVector>

class QFrame;
class QLabel;
class QLineEdit;

class FillTextPanel : public QuestionPanel {
    Q_OBJECT
public:
    FillTextPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void reset() override { ResetFillType1Answers(); }
    void showAnswerOn() override { ShowFillType1Answer(); }
    void showAnswerOff() override { ResetFillType1Answers(); }
    void clear() override { clearfilltype1(); }
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    // The layout the panel gives a text (never wrapped); the bank check measures with it.
    static BlankText::Metrics lineMetrics();

    void DispFillType1Ques();
    void RestoreFillType1Answers();
    void ShowFillType1Answer();
    void ResetFillType1Answers();
    void clearfilltype1();

    QFrame* FrafillType1 = nullptr;
    QScrollBar* VScFillType1 = nullptr;
    QVector<QLabel*> lblqusfill;     // one per text line
    QVector<QLineEdit*> txtfillans;  // one per blank

private:
    void removeRunTimeControls();
    void scrollTo(int value);

    int m_qid = 0;  // the question shown
    QVector<int> mintFillLineTop;
    QVector<int> mintFillBoxTop;
};
