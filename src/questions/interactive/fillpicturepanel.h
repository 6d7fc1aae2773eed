#pragma once
// Fill-in over a picture ("F2") in the exam window: the question text, the picture
// below it at its own size, and up to twelve boxes at the question's rectangles.

#include "questions/interactive/picturequestionpanel.h"

#include <QList>
#include <QRect>

class QLineEdit;

class FillPicturePanel : public PictureQuestionPanel {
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
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    void PopulateFillType2qus();
    void DispFillType2Ques();
    void RestoreFillType2Answers();
    void ShowFillType2Answer();
    void ResetFillType2Answers();
    void clearfilltype2();

    // The kind's own names for the shared controls.
    QFrame*& FraFillType2 = pictureFrame;
    QLabel*& lblfilltype2qus = questionText;
    QLabel*& Picfilltype2 = picture;
    QScrollBar*& VScFillType2 = pictureBar;
    QList<QLineEdit*> txtfilltype2;  // the twelve boxes

    // How many boxes the shown question placed.
    int placedBoxes() const { return int(m_rects.size()); }

protected:
    void placeOnPicture() override;

private:
    QList<QRect> m_rects;  // twips within the picture, of the placed boxes
};
