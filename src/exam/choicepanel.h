#pragma once
// The single-choice ("S") and multiple-choice ("M") kinds in the exam window: the
// options under the question text in the window's question frame, one option
// button or check box with its label per option.

#include "exam/questionpanel.h"

#include <QColor>
#include <QList>
#include <QVector>

class QAbstractButton;
class QLabel;

class ChoicePanel : public QuestionPanel {
    Q_OBJECT
public:
    ChoicePanel(PanelHost& host, const QString& code, bool multiple);

    bool usesQuestionFrame() const override { return true; }
    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void reset() override;
    void showAnswerOn() override;
    void showAnswerOff() override;
    void clear() override;
    void font() override;
    void relayout() override;
    void reviewMark() override;
    int answerControls() const override { return int(answerButtons.size()); }
    void hidePanels() override;
    QScrollBar* wheelBar(const QWidget* frame) const override;

    bool multiple() const { return m_multiple; }

    // The operations by their own names.
    void ShowSingleChoiceOptions();
    void ShowMultipleChoiceOptions();
    bool SaveSingleChoice(int qid);
    bool SaveMultipleChoice(int qid);
    void ShowSingleChoiceAnswer();
    void ShowMultipleChoiceAnswer();
    void ResetSingleChoiceAnswer();
    void ResetMultipleChoiceAnswers();
    void MarkCorrectChoiceAnswers();
    void UnloadChoiceControls();
    // After a change of the text size: every font set, the panel laid out from the top.
    void SetChoiceFontSize();
    void RelayChoicePanel();
    // After a resize of the window (nothing while it is minimised).
    void LayoutChoicePanel();
    // A click on an option's label: S selects the option, M toggles it.
    void lblAnswers_Click(int index);

    // Run-time controls of the shown question (element i - 1 is number i).
    QVector<QAbstractButton*> answerButtons;  // optAnswer (S) or chkAnswer (M)
    QVector<QLabel*> lblAnswers;
    // The Answers."Index" of each shown option, in display order.
    const QList<int>& answerIndexes() const { return mintAnsIndexes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChoiceOptions();
    void layoutChoicePanel(int scroll, int explanationGap);
    void relayChoicePanel(bool resize);
    void vsbQuestion_Change(int value);
    QList<int> chosenOnScreen() const;
    int displayPosition(int answerIndex) const;  // 1-based, 0 when not shown
    void colourAnswerLabel(int position, const QColor& colour);
    void scrollToEndWhenBelow(int position);

    bool m_multiple;
    int m_qid = 0;  // the question shown
    QList<int> mintAnsIndexes;
    int m_explanationGap = 100;
};
