#include "hotspotpanel.h"

#include "platform/folders.h"
#include "platform/twips.h"
#include "questions/interactive/panelsupport.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

using namespace PanelSupport;

namespace {

// The marker picture is a JPEG, which holds no transparency: the light ground round
// the arrow, reached from the picture's edges, is made clear so the question's picture
// shows through it.
QPixmap clearGround(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto ground = [&image](QPoint p) {
        const QRgb c = image.pixel(p);
        return qAlpha(c) != 0 && qRed(c) >= 224 && qGreen(c) >= 224 && qBlue(c) >= 224;
    };
    QList<QPoint> next;
    for (int x = 0; x < image.width(); ++x) next << QPoint(x, 0) << QPoint(x, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) next << QPoint(0, y) << QPoint(image.width() - 1, y);
    while (!next.isEmpty()) {
        const QPoint p = next.takeLast();
        if (!image.valid(p) || !ground(p)) continue;
        image.setPixel(p, qRgba(0, 0, 0, 0));
        next << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
    }
    return QPixmap::fromImage(image);
}

// The program's own marker picture, whatever path a stored row names; drawn here when
// it cannot be read, so a marker always shows.
QPixmap markerPicture() {
    const QImage picture(Platform::programFolder() + u'/' + Platform::toNativeSeparators(HotspotRules::kMarkerFile));
    if (!picture.isNull()) return clearGround(picture);
    const int s = Twips::px(HotspotRules::kMarkerSize);
    QPixmap drawn(s, s);
    drawn.fill(Qt::transparent);
    QPainter g(&drawn);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(200, 0, 0), 2));
    g.drawLine(1, 1, s - 2, s - 2);
    g.drawLine(1, 1, s / 2, 1);
    g.drawLine(1, 1, 1, s / 2);
    return drawn;
}
}  // namespace

HotspotPanel::HotspotPanel(PanelHost& h, const QString& code)
    : PictureQuestionPanel(h, code,
                           {"FraHSType", QRect(120, 2640, 11295, 3975), false, "lblhsqus", 360, "Pichstype",
                            QRect(600, 600, 8085, 3045), "VSchotspot", QRect(11040, 0, 255, 4095)}) {}

void HotspotPanel::buildControls(QWidget* central) {
    PictureQuestionPanel::buildControls(central);
    Pichstype->installEventFilter(this);
    Pichsicon = plainLabel(Pichstype, QStringLiteral("Pichsicon"));
    Pichsicon->setGeometry(Twips::rect(480, 240, HotspotRules::kMarkerSize, HotspotRules::kMarkerSize));
    Pichsicon->setScaledContents(true);
    Pichsicon->setPixmap(markerPicture());
    // A press on the marker is a press on the picture under it.
    Pichsicon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pichsicon->hide();
}

void HotspotPanel::display(int qid) {
    m_qid = qid;
    DispHotspotQues();
    ShowHotspotPicture();
}

void HotspotPanel::DispHotspotQues() { showQuestionText(); }

void HotspotPanel::placeOnPicture() {
    if (!m_marker) {
        Pichsicon->hide();
        return;
    }
    Pichsicon->setGeometry(Twips::rect(Twips::clamped(m_marker->left), Twips::clamped(m_marker->top), Twips::clamped(m_marker->width),
                                       Twips::clamped(m_marker->height)));
    Pichsicon->show();
    Pichsicon->raise();
}

void HotspotPanel::ShowHotspotPicture() {
    const int qid = m_qid;
    Pichstype->clear();
    setPictureSize({});
    if (const auto pic = HotspotRules::picture(qid)) {
        Pichstype->setPixmap(QPixmap(Platform::programFolder() + u'/' + Platform::toNativeSeparators(pic->path)));
        setPictureSize(QSize(qRound(pic->width), qRound(pic->height)));
    }
    m_marker = HotspotRules::storedMarker(qid);
    if (m_marker) Pichsicon->setPixmap(markerPicture());
    placeQuestion();
    if (host.savedResultView()) {
        FraHSType->setEnabled(false);
        Pichstype->setEnabled(false);
    }
    rangeBarToPicture();
}

void HotspotPanel::ShowHotspotAnswer() {
    const auto region = HotspotRules::region(m_qid);
    if (!region) return;
    HotspotRules::Marker m = m_marker.value_or(HotspotRules::Marker{});
    m.left = region->left;
    m.top = region->top;
    m_marker = m;
    placeOnPicture();
}

void HotspotPanel::HideHotspotMarker() {
    m_marker.reset();
    Pichsicon->hide();
}

bool HotspotPanel::save(int qid) { return HotspotRules::save(qid, m_marker); }

bool HotspotPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pichstype && event->type() == QEvent::MouseButtonPress && shown() && Pichstype->isEnabled()) {
        // Any button; the marker's top-left corner marks the point.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        HotspotRules::Marker m;
        m.left = Twips::fromPx(p.x());
        m.top = Twips::fromPx(p.y());
        m_marker = m;
        Pichsicon->setPixmap(markerPicture());
        placeOnPicture();
        return true;
    }
    return QuestionPanel::eventFilter(watched, event);
}

void HotspotPanel::hidePanels() {
    HideHotspotMarker();
    FraHSType->setEnabled(true);
    Pichstype->setEnabled(true);
    PictureQuestionPanel::hidePanels();
}
