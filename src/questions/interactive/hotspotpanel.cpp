#include "hotspotpanel.h"

#include "db/database.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "questions/interactive/panelsupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

using namespace PanelSupport;

namespace {
constexpr int kQuestionLeft = 360;
constexpr int kQuestionTop = 360;

// The program's own marker picture, whatever path a stored row names; drawn here when
// it cannot be read, so a marker always shows.
QPixmap markerPicture() {
    QPixmap p(Platform::programFolder() + u'/' + Platform::toNativeSeparators(HotspotRules::kMarkerFile));
    if (!p.isNull()) return p;
    const int s = Twips::px(HotspotRules::kMarkerSize);
    QPixmap drawn(s, s);
    drawn.fill(Qt::white);
    QPainter g(&drawn);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(200, 0, 0), 2));
    g.drawLine(1, 1, s - 2, s - 2);
    g.drawLine(1, 1, s / 2, 1);
    g.drawLine(1, 1, 1, s / 2);
    return drawn;
}
}  // namespace

HotspotPanel::HotspotPanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

void HotspotPanel::buildControls(QWidget* central) {
    FraHSType = frame(central, "FraHSType", Twips::rect(120, 2640, 11295, 3975), central->palette().color(QPalette::Window));
    lblhsqus = plainLabel(FraHSType, QStringLiteral("lblhsqus"));
    lblhsqus->setWordWrap(true);
    lblhsqus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblhsqus->setGeometry(Twips::rect(kQuestionLeft, kQuestionTop, 9435, 255));
    setBack(lblhsqus, Qt::white);
    lblhsqus->hide();
    Pichstype = plainLabel(FraHSType, QStringLiteral("Pichstype"));
    Pichstype->setGeometry(Twips::rect(600, 600, 8085, 3045));
    Pichstype->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBack(Pichstype, Qt::white);
    Pichstype->installEventFilter(this);
    Pichsicon = plainLabel(Pichstype, QStringLiteral("Pichsicon"));
    Pichsicon->setGeometry(Twips::rect(480, 240, HotspotRules::kMarkerSize, HotspotRules::kMarkerSize));
    Pichsicon->setScaledContents(true);
    Pichsicon->setPixmap(markerPicture());
    // A press on the marker is a press on the picture under it.
    Pichsicon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pichsicon->hide();
    VSchotspot = bar(FraHSType, "VSchotspot", Twips::rect(11040, 0, 255, 4095));
    connect(VSchotspot, &QScrollBar::valueChanged, this, &HotspotPanel::scrollTo);
}

void HotspotPanel::display(int qid) {
    m_qid = qid;
    DispHotspotQues();
    ShowHotspotPicture();
}

void HotspotPanel::DispHotspotQues() {
    lblhsqus->setText(Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ?"), {m_qid}).toString());
    lblhsqus->setEnabled(!host.savedResultView());
    lblhsqus->show();
    placeQuestion();
    mintHsQuesTop = lblhsqus->y();
    FraHSType->show();
    FraHSType->raise();
}

// The picture keeps its own size: a twip within it keeps its meaning.
void HotspotPanel::placeQuestion() {
    const int width = FraHSType->width() - Twips::px(1860);
    lblhsqus->setGeometry(Twips::px(kQuestionLeft), Twips::px(kQuestionTop), width, lblhsqus->heightForWidth(width));
    Pichstype->move(Pichstype->x(), lblhsqus->y() + lblhsqus->height());
    if (!m_pictureSize.isEmpty()) Pichstype->resize(Twips::size(m_pictureSize.width(), m_pictureSize.height()));
    placeMarker();
}

void HotspotPanel::placeMarker() {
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
    m_pictureSize = QSize();
    if (const auto pic = HotspotRules::picture(qid)) {
        Pichstype->setPixmap(QPixmap(Platform::programFolder() + u'/' + Platform::toNativeSeparators(pic->path)));
        m_pictureSize = QSize(qRound(pic->width), qRound(pic->height));
    }
    m_marker = HotspotRules::storedMarker(qid);
    if (m_marker) Pichsicon->setPixmap(markerPicture());
    placeQuestion();
    if (host.savedResultView()) {
        FraHSType->setEnabled(false);
        Pichstype->setEnabled(false);
    }
    rangeBar(VSchotspot, Pichstype->y() + Pichstype->height(), FraHSType->height());
}

void HotspotPanel::ShowHotspotAnswer() {
    const auto region = HotspotRules::region(m_qid);
    if (!region) return;
    HotspotRules::Marker m = m_marker.value_or(HotspotRules::Marker{});
    m.left = region->left;
    m.top = region->top;
    m_marker = m;
    placeMarker();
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
        placeMarker();
        return true;
    }
    return QuestionPanel::eventFilter(watched, event);
}

void HotspotPanel::hidePanels() {
    HideHotspotMarker();
    FraHSType->hide();
    FraHSType->setEnabled(true);
    Pichstype->setEnabled(true);
    lblhsqus->hide();
    m_pictureSize = QSize();
    VSchotspot->setValue(0);
    VSchotspot->hide();
}

void HotspotPanel::zeroScrollBars(bool, bool) { VSchotspot->setValue(0); }

void HotspotPanel::relayout() {
    if (shown()) {
        VSchotspot->setValue(0);
        placeQuestion();
    }
}

void HotspotPanel::scrollTo(int value) {
    if (!shown()) return;
    lblhsqus->move(lblhsqus->x(), mintHsQuesTop - Twips::px(value));
    Pichstype->move(Pichstype->x(), lblhsqus->y() + lblhsqus->height());
}
