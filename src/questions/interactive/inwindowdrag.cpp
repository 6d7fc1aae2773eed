#include "inwindowdrag.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace {
QList<InWindowDrag*>& allDrags() {
    static QList<InWindowDrag*> all;
    return all;
}
}  // namespace

InWindowDrag::InWindowDrag(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {
    allDrags().append(this);
}

InWindowDrag::~InWindowDrag() {
    allDrags().removeAll(this);
    stopListening();
    if (m_copy) delete m_copy.data();
}

void InWindowDrag::addSource(QLabel* source) {
    if (!source || m_sources.contains(source)) return;
    m_sources.append(source);
    source->installEventFilter(this);
}

void InWindowDrag::removeSource(QLabel* source) {
    if (!source) return;
    source->removeEventFilter(this);
    m_sources.removeAll(source);
    if (m_source == source) cancel();
}

void InWindowDrag::addTarget(QWidget* target) {
    if (target && !m_targets.contains(target)) m_targets.append(target);
}

void InWindowDrag::clearTargets() {
    m_targets.clear();
    m_hovered = nullptr;
}

QWidget* InWindowDrag::floatingCopy() const { return m_copy; }

bool InWindowDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint global = me->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (me->button() != Qt::LeftButton || active() || !label || !m_sources.contains(label)) return false;
        if (!label->isEnabled() || !label->isVisible()) return false;
        begin(label, global);
        return true;
    }
    // While a drag is under way (or its cancelled release is awaited) the application's
    // filter sees every move and release, whichever widget they are sent to.
    if (!m_listening) return false;
    // Only what happens in the drag's own window; a message box over it keeps its clicks.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || !m_window || receiver->window() != m_window->window()) return false;
    if (type == QEvent::MouseMove) {
        if (active()) follow(global);
        return true;
    }
    if (me->button() != Qt::LeftButton) return true;
    if (active()) release(global);
    else stopListening();  // the release of a cancelled drag: it drops nothing
    return true;
}

void InWindowDrag::startListening() {
    if (m_listening) return;
    m_listening = true;
    qApp->installEventFilter(this);
}

void InWindowDrag::stopListening() {
    if (!m_listening) return;
    m_listening = false;
    qApp->removeEventFilter(this);
}

void InWindowDrag::begin(QLabel* source, QPoint globalPos) {
    m_source = source;
    m_hovered = nullptr;
    startListening();
    if (started) started(source);
    if (!m_source || !m_window) {
        end();
        return;
    }
    // The copy shows the label as it looks now, at the same place under the pointer.
    auto* copy = new QLabel(m_window);
    copy->setObjectName(QStringLiteral("dragCopy"));
    copy->setPixmap(source->grab());
    copy->resize(source->size());
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_copy = copy;
    m_grabOffset = source->mapFromGlobal(globalPos);
    follow(globalPos);
    copy->show();
    copy->raise();
}

void InWindowDrag::follow(QPoint globalPos, bool releasing) {
    if (!active()) return;
    if (m_copy && m_window) {
        QPoint p = m_window->mapFromGlobal(globalPos) - m_grabOffset;
        // The copy never leaves the window.
        p.setX(std::clamp(p.x(), 0, std::max(0, m_window->width() - m_copy->width())));
        p.setY(std::clamp(p.y(), 0, std::max(0, m_window->height() - m_copy->height())));
        m_copy->move(p);
    }
    QWidget* now = targetAt(globalPos);
    if (now != m_hovered) {
        QPointer<QWidget> before = m_hovered;
        m_hovered = now;
        if (before && hover) hover(m_source, before, false);
        if (now && active() && hover) hover(m_source, now, true);
    }
    if (!releasing && m_hovered && active() && moved) moved(m_source, m_hovered, m_hovered->mapFromGlobal(globalPos));
}

void InWindowDrag::release(QPoint globalPos) {
    if (!active()) return;
    follow(globalPos, true);
    QPointer<QLabel> source = m_source;
    QPointer<QWidget> target = m_hovered;
    if (target && hover) hover(source, target, false);
    m_hovered = nullptr;
    // The drag is over before the drop runs, so a drop may start anything it likes.
    stopListening();
    end();
    if (!source) return;
    if (target) {
        if (drop) drop(source, target);
    } else if (dropElsewhere && m_window) {
        dropElsewhere(source, m_window->mapFromGlobal(globalPos));
    }
}

void InWindowDrag::cancel() {
    if (!active()) return;
    QPointer<QLabel> source = m_source;
    QPointer<QWidget> target = m_hovered;
    m_hovered = nullptr;
    if (target && hover) hover(source, target, false);
    // Whatever release the held button still sends belongs to this drag: the filter
    // stays until it comes, and swallows it.
    end();
}

void InWindowDrag::cancelAll() {
    const QList<InWindowDrag*> drags = allDrags();
    for (InWindowDrag* d : drags) d->cancel();
}

void InWindowDrag::end() {
    QPointer<QLabel> source = m_source;
    m_source = nullptr;
    m_hovered = nullptr;
    if (m_copy) {
        m_copy->hide();
        m_copy->deleteLater();
        m_copy = nullptr;
    }
    if (finished && source) finished(source);
}

bool InWindowDrag::accepts(QWidget* target) const {
    if (!target || !m_source) return false;
    return !canDrop || canDrop(m_source, target);
}

QWidget* InWindowDrag::targetAt(QPoint globalPos) const {
    // The last added target wins where targets overlap, as it lies on top.
    for (auto it = m_targets.crbegin(); it != m_targets.crend(); ++it) {
        QWidget* t = *it;
        if (!t || !t->isVisible() || t == m_source) continue;
        if (!t->rect().contains(t->mapFromGlobal(globalPos))) continue;
        if (accepts(t)) return t;
    }
    return nullptr;
}
