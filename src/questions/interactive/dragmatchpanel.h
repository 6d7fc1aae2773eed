#pragma once
// The matching drag-and-drop kind ("DT2") in the exam window: the question stem,
// a column of options dragged onto a column of slots, and in the read-only modes
// the review columns with the explanation.

#include "exam/questionpanel.h"
#include "questions/interactive/dragmatchrules.h"

#include <QColor>
#include <QStringList>
#include <QVector>
#include <memory>

class InWindowDrag;
class QFrame;
class QLabel;

class DragMatchPanel : public QuestionPanel {
    Q_OBJECT
public:
    DragMatchPanel(PanelHost& host, const QString& code);
    ~DragMatchPanel() override;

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
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;
    QScrollBar* wheelBar(const QWidget* frame) const override;
    QWidget* textFrame() const override;
    QList<QWidget*> tooltipFrames() const override;

    // The operations by their own names.
    void LoadDragMatchQuestion();
    void LoadDragMatchOptions();
    void LoadDragMatchSlots();
    void SetDragMatchScrollBar();
    void RestoreDragMatchAnswers();
    void MarkDragMatchSlots();
    void DisableDragMatchPanel();
    bool SaveDragMatchAnswers(int qid);
    bool IsDragMatchCorrect() const;
    void ResetDragMatchAnswers();
    void ResetDragMatchSlots();
    void ShowDragMatchAnswer();
    void cleardragtypects();
    int CountDragMatchOptions() const;
    int CountDragMatchSlots() const;
    void SizeDragMatchLabels();
    void SetDragMatchFontSize();
    void LayoutDragMatchPanel();
    void ShowDragMatchReview();

    // Design controls.
    QFrame* Fradragtype2ques = nullptr;
    QLabel* lbldragtype2ques = nullptr;  // the stem
    QVector<QLabel*> lbldragtypequsoption;   // options 0..9
    QVector<QLabel*> lbldragtype2ansoption;  // slots 0..9; slot i belongs to the question's row i + 1
    QScrollBar* vscrdragtype2ques = nullptr;
    QLabel* lbldispinrevmode = nullptr;        // the review note
    QLabel* lbldragtype2qusinrev0 = nullptr;   // review column templates
    QLabel* lbldragtype2ansinrev0 = nullptr;
    QLabel* lbldragtype2explninrev = nullptr;  // the explanation
    // Run-time review columns (element k - 1 is label k).
    QVector<QLabel*> reviewOptions, reviewSlots;

    // The option (AnsSrNo) each slot holds, 0 = none; the slot's caption follows it.
    int slotOption(int slot) const { return m_slotOption.value(slot); }
    // The AnsSrNo of each shown option, in display order.
    QList<int> shownOptions() const;
    InWindowDrag* drag() const { return m_drag; }

    // Per-question state.
    QStringList mstrSlotTexts;       // each slot's own text
    QString mstrPressedSlotCaption;  // the caption a pressed slot shows again on release
    int mintDragStemTop = 0;         // stem top (pixels) when shown unscrolled
    // The common size of options and slots and what decided it, in pixels and characters.
    int mintDragLblWidth = 0, mintDragLblHeight = 0;
    int mintDragSlotLblWidth = 0, mintDragSlotLblHeight = 0;
    int mintDragOptTextLen = 0, mintDragSlotTextLen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeroMeasurements();
    void hideLabels();
    void placeColumns(int firstGap, int gap, bool resize);
    void layoutPanel(bool resized);
    QLabel* longerColumnLast() const;
    QLabel* lastShownOption() const;
    QString optionText(int srNo) const;
    void setSlot(int slot, int option);
    void recolourSlots();
    void setFontSizes();
    void showExplanation();
    void placeReview(int noteGap, int firstGap, int gap, int explanationGap);
    void placeExplanationOnly(int gap);
    void showScrollForBottom(const QWidget* last, bool hideWhenFits);
    void vscrdragtype2ques_Change(int value);
    void dragMoved(QWidget* slot, QPoint pos);

    int m_qid = 0;  // the question shown
    QVector<DragMatchRules::Row> m_rows;
    QList<int> m_drawnOrder;  // drawn for the question shown and not stored yet
    QVector<int> m_slotOption;
    QVector<int> m_optionNo;         // AnsSrNo of each option label
    QVector<QColor> m_colourBeforeHover;
    InWindowDrag* m_drag = nullptr;
    std::unique_ptr<QLabel> m_measure;  // never shown: sizes texts as a slot would
    bool m_stemTopKnown = false;
};
