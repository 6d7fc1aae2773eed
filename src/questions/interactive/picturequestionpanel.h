#pragma once
// What the fill-in-over-a-picture and hotspot panels share: a frame holding the
// question text and, right under it, the question's picture at its own size (it is
// never scaled, so a twip within it keeps its meaning), with a scroll bar for what
// does not fit. Each kind puts its own controls on the picture.

#include "exam/questionpanel.h"

#include <QRect>
#include <QSize>

class QFrame;
class QLabel;

class PictureQuestionPanel : public QuestionPanel {
    Q_OBJECT
public:
    void buildControls(QWidget* central) override;
    void relayout() override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    QFrame* pictureFrame = nullptr;
    QLabel* questionText = nullptr;
    QLabel* picture = nullptr;
    QScrollBar* pictureBar = nullptr;

protected:
    // Each kind's names and design places (twips) of the shared controls.
    struct Design {
        const char* frame;
        QRect frameRect;
        bool frameBorder;
        const char* text;
        int textLeft;
        const char* picture;
        QRect pictureRect;
        const char* bar;
        QRect barRect;
    };
    PictureQuestionPanel(PanelHost& host, const QString& code, const Design& design);

    // The question's text shown (greyed while a saved result is viewed) and placed,
    // and the frame shown.
    void showQuestionText();
    // The picture's own size in twips, once known; empty keeps the designed size.
    void setPictureSize(QSize twips) { m_pictureSize = twips; }
    // The text as wide as the frame allows, the picture right below it at its own
    // size, and the kind's controls on it.
    void placeQuestion();
    // The bar over whatever of the picture reaches below the frame.
    void rangeBarToPicture();
    // Each kind's controls placed on the picture.
    virtual void placeOnPicture() {}

    int m_qid = 0;  // the question shown

private:
    void scrollTo(int value);

    Design m_design;
    QSize m_pictureSize;  // twips
    int m_textTop = 0;    // the text's top when shown, in pixels
};
