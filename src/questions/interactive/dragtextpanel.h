#pragma once
// Text drag-and-drop ("DT") in the exam window: the text with a drop slot on each
// blank, the answer tiles below it, and the one in-window drag between them. A
// slot holds an answer number in the panel's model; its caption follows it.

#include "exam/questionpanel.h"

#include "questions/interactive/blanktext.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QVector>

class InWindowDrag;
class QFrame;
class QLabel;

class DragTextPanel : public QuestionPanel {
    Q_OBJECT
public:
    DragTextPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void reset() override { ResetDragTypeAnswers(); }
    void showAnswerOn() override { ShowDragTypeAnswer(); }
    void showAnswerOff() override { ResetDragTypeAnswers(); }
    void clear() override { cleardrdropcontrol(); }
    void relayout() override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    // The operations by their own names.
    void DispDragTypeQues();
    void DispDragTypeOpts();
    void RestoreDragTypeAnswers();
    void ShowDragTypeAnswer();
    void ResetDragTypeAnswers();
    void PlaceDragTypeTiles();
    void cleardrdropcontrol();

    // The layout the panel gives a text in a frame of the given width (pixels), with
    // every gap as wide as the widest of the answer texts a slot may show, and where
    // it puts tiles with the given captions in a tile frame of the given size. The
    // bank check measures with these.
    static BlankText::Metrics lineMetrics(int frameWidth, const QStringList& slotTexts = {});
    // The width of a slot showing the text (its least width when the text is short).
    static int slotWidth(const QString& text);
    static QVector<QPoint> tilePlaces(const QStringList& captions, QSize frame, int* height = nullptr);

    // The answer number each slot holds (0 = empty), slot k for blank k + 1.
    const QVector<int>& slotAnswers() const { return m_slotAnswer; }
    // The answer number a tile stands for (0 when it shows none).
    int tileAnswer(const QLabel* tile) const;

    QFrame* FramDragTyp = nullptr;
    QScrollBar* VScdragdrop = nullptr;
    QFrame* Fraselectans = nullptr;
    QList<QLabel*> lblselectans;  // the twelve tiles
    QLabel* lblnote1 = nullptr;
    QLabel* lblnote2 = nullptr;
    QVector<QLabel*> lblqusDrag;    // one per row of the laid-out text
    QVector<QLabel*> lblsetanswer;  // one per blank
    InWindowDrag* drag = nullptr;

private:
    void removeRunTimeControls();
    void setSlot(int k, int number, const QColor& colour);
    void placeTiles();
    void scrollTo(int value);
    void fitTextBar();

    int m_qid = 0;  // the question shown
    QVector<int> m_slotAnswer;
    QMap<int, QString> m_texts;         // answer texts of the shown question
    QVector<int> mintDragLineTop;       // pixels, as placed
    QVector<int> mintDragSlotTop;
    QList<int> m_shownOrder;              // the tile order of the question shown, stored by its save
    QMap<int, QList<int>> m_viewOrders;  // read-only modes: the tile order kept while the window lives
};
