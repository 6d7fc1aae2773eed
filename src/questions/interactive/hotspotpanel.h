#pragma once
// Hotspot ("HS") in the exam window: the question text, the picture below it at
// its own size, and the marker whose top-left corner a press puts on the point.

#include "exam/questionpanel.h"
#include "questions/interactive/hotspotrules.h"

#include <QSize>
#include <optional>

class QFrame;
class QLabel;

class HotspotPanel : public QuestionPanel {
    Q_OBJECT
public:
    HotspotPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    bool save(int qid) override;
    void reset() override { HideHotspotMarker(); }
    void showAnswerOn() override { ShowHotspotAnswer(); }
    void showAnswerOff() override { HideHotspotMarker(); }
    void clear() override { HideHotspotMarker(); }
    void relayout() override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;

    void DispHotspotQues();
    void ShowHotspotPicture();
    void ShowHotspotAnswer();
    void HideHotspotMarker();

    // The marker on screen, in twips within the picture; none while hidden.
    const std::optional<HotspotRules::Marker>& marker() const { return m_marker; }

    QFrame* FraHSType = nullptr;
    QLabel* lblhsqus = nullptr;
    QLabel* Pichstype = nullptr;
    QLabel* Pichsicon = nullptr;
    QScrollBar* VSchotspot = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeQuestion();
    void placeMarker();
    void scrollTo(int value);

    int m_qid = 0;  // the question shown
    std::optional<HotspotRules::Marker> m_marker;
    QSize m_pictureSize;  // twips
    int mintHsQuesTop = 0;
};
