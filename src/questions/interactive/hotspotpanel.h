#pragma once
// Hotspot ("HS") in the exam window: the question text, the picture below it at
// its own size, and the marker whose top-left corner a press puts on the point.

#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/picturequestionpanel.h"

#include <optional>

class HotspotPanel : public PictureQuestionPanel {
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
    void hidePanels() override;

    void DispHotspotQues();
    void ShowHotspotPicture();
    void ShowHotspotAnswer();
    void HideHotspotMarker();

    // The marker on screen, in twips within the picture; none while hidden.
    const std::optional<HotspotRules::Marker>& marker() const { return m_marker; }

    // The kind's own names for the shared controls.
    QFrame*& FraHSType = pictureFrame;
    QLabel*& lblhsqus = questionText;
    QLabel*& Pichstype = picture;
    QScrollBar*& VSchotspot = pictureBar;
    QLabel* Pichsicon = nullptr;

protected:
    void placeOnPicture() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<HotspotRules::Marker> m_marker;
};
