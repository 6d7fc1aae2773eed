#pragma once
// Fill-in over a picture ("F2") in the exam window: the question text, the picture
// below it at its own size, and up to twelve boxes at the question's rectangles.

#include "exam/questionpanel.h"

#include <QList>
#include <QRect>
#include <QSize>

class QFrame;
class QLabel;
class QLineEdit;

class FillPicturePanel : public QuestionPanel {
    Q_OBJECT
public:
    FillPicturePanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void reset() override { ResetFillType2Answers(); }
    void showAnswerOn() override { ShowFillType2Answer(); }
    void showAnswerOff() override { ResetFillType2Answers(); }
    void clear() override { clearfilltype2(); }
    void relayout() override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    void PopulateFillType2qus();
    void DispFillType2Ques();
    void RestoreFillType2Answers();
    void ShowFillType2Answer();
    void ResetFillType2Answers();
    void clearfilltype2();

    QFrame* FraFillType2 = nullptr;
    QLabel* lblfilltype2qus = nullptr;
    QLabel* Picfilltype2 = nullptr;
    QList<QLineEdit*> txtfilltype2;  // the twelve boxes
    QScrollBar* VScFillType2 = nullptr;

    // How many boxes the shown question placed.
    int placedBoxes() const { return int(m_rects.size()); }

private:
    void placeQuestion();
    void scrollTo(int value);

    int m_qid = 0;  // the question shown
    QList<QRect> m_rects;  // twips within the picture, of the placed boxes
    QSize m_pictureSize;   // twips; empty until the question's size row is read
    int mintFill2QuesTop = 0;
};
