/*
 * Sends the wheel turns of hooked windows to their WheelTarget in whole notches, and pages a table
 * view by the wheel. HookWheel records a window in a never-freed table and adds one shared filter.
 * That filter passes every wheel event to WheelWindowProc and then on to the window.
 * WheelWindowProc counts notches with the window's NotchCounter and calls MouseWheel once per
 * notch, up to a cap.
 */
#include "modmousescroll.h"

#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Modmousescroll {
namespace {

// However far one event claims the wheel turned, the window takes at most this
// many steps for it, so a runaway device cannot stall the window.
constexpr int kMaxNotchesPerEvent = 20;

// One hooked window: a guarded pointer to tell whether it still lives, the same object seen as a
// WheelTarget, and the partial delta carried between events.
struct Hooked {
    QPointer<QWidget> window;  // null once the window is gone (its address may be reused)
    WheelTarget* target = nullptr;
    NotchCounter notches;
};

// Never freed: a window destroyed during static destruction must still find the table.
QHash<const QWidget*, Hooked>& hooked() {
    static auto* table = new QHash<const QWidget*, Hooked>();
    return *table;
}

// An entry whose window has died is dropped on lookup, so a new widget at the same address is
// never taken for the old one.
Hooked* find(const QWidget* window) {
    auto it = hooked().find(window);
    if (it == hooked().end()) return nullptr;
    if (it->window.isNull()) {
        hooked().erase(it);
        return nullptr;
    }
    return &it.value();
}

// Sees the events of every hooked window before the window does.
class WheelRouter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel && watched->isWidgetType())
            WheelWindowProc(static_cast<QWidget*>(watched), event);
        return false;
    }
};

WheelRouter* router() {
    static QPointer<WheelRouter> instance;
    if (!instance && QCoreApplication::instance()) instance = new WheelRouter(QCoreApplication::instance());
    return instance;
}

}  // namespace

bool HookWheel(QWidget* window) {
    if (!window) return false;
    // Hooking twice succeeds without a second entry. A window that is not a WheelTarget, or a call
    // made before the application exists, fails.
    if (find(window)) return true;
    auto* target = dynamic_cast<WheelTarget*>(window);
    WheelRouter* filter = router();
    if (!target || !filter) return false;
    Hooked h;
    h.window = window;
    h.target = target;
    hooked().insert(window, h);
    window->installEventFilter(filter);
    const QWidget* key = window;
    // The address is captured rather than the window, so the entry can be removed while the object
    // is being destroyed.
    QObject::connect(window, &QObject::destroyed, filter, [key] { hooked().remove(key); });
    return true;
}

void UnhookWheel(QWidget* window) {
    if (!window || !find(window)) return;
    hooked().remove(window);
    if (WheelRouter* filter = router()) {
        window->removeEventFilter(filter);
        QObject::disconnect(window, &QObject::destroyed, filter, nullptr);
    }
}

bool WheelWindowProc(QWidget* window, QEvent* event) {
    if (!window || !event || event->type() != QEvent::Wheel) return false;
    Hooked* h = find(window);
    if (!h) return false;
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();  // a sideways wheel is not ours
    if (delta == 0) return false;
    // The counter keeps the remainder, so small deltas add up across events; until they make a
    // whole notch, nothing happens.
    const int notches = h->notches.add(delta);
    if (notches == 0) return false;

    const int keys = MouseKeysOf(wheel->buttons(), wheel->modifiers());
    const QPoint at = wheel->globalPosition().toPoint();
    if (!PointInWindow(window, at.x(), at.y())) return false;

    // MouseWheel may unhook or close the window: the rest of the notches then go nowhere.
    WheelTarget* target = h->target;
    const QPointer<QWidget> alive(window);
    // Each call gets one notch's rotation with the sign of the total, so three notches down give
    // three calls with -kWheelDelta.
    const int rotation = notches > 0 ? kWheelDelta : -kWheelDelta;
    const int steps = std::min(std::abs(notches), kMaxNotchesPerEvent);
    for (int i = 0; i < steps; ++i) {
        // From the second call on, the loop stops once the window has died, been unhooked or been
        // hidden.
        if (i > 0 && (!alive || !find(window) || !window->isVisible())) break;
        target->MouseWheel(keys, rotation, at.x(), at.y());
    }
    return false;
}

bool PointInWindow(const QWidget* widget, int x, int y) {
    if (!widget) return false;
    // A top-level window is tested by its frame, title bar included; a child is tested by its own
    // rectangle mapped to the screen.
    const QRect r = widget->isWindow() ? widget->frameGeometry()
                                       : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return PointInRect(r, x, y);
}

void ScrollGridByWheel(QTableView* grid, int MouseKeys, int Rotation, int Xpos, int Ypos) {
    Q_UNUSED(MouseKeys);
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    if (!grid || !grid->model()) return;
    const int dataRows = grid->model()->rowCount(grid->rootIndex());
    const int top = grid->rowAt(0);  // the data row at the top of the viewport
    if (dataRows <= 0 || top < 0) return;

    const QHeaderView* header = grid->horizontalHeader();
    // The page unit is the header's height when the header is shown, else the first row's height.
    const int fixedRowHeight = header && !header->isHidden() ? header->height() : grid->rowHeight(0);
    auto rowVisible = [grid, dataRows](int row) {
        const int d = row - 1;
        if (d < 0 || d >= dataRows || grid->isRowHidden(d)) return false;
        const int y = grid->rowViewportPosition(d);
        return y < grid->viewport()->height() && y + grid->rowHeight(d) > 0;
    };
    // Rows are counted from 1 with the header as row 0, hence dataRows + 1 and top + 1; the result
    // goes back through - 1.
    const int newTop = GridTopRowAfterWheel(grid->height(), fixedRowHeight, dataRows + 1, top + 1, Rotation, rowVisible);
    if (newTop == top + 1) return;

    const int column = std::max(grid->columnAt(0), 0);
    const int sideways = grid->horizontalScrollBar()->value();
    grid->scrollTo(grid->model()->index(newTop - 1, column, grid->rootIndex()), QAbstractItemView::PositionAtTop);
    grid->horizontalScrollBar()->setValue(sideways);  // paging moves the grid up and down only
}

int MouseKeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (buttons & Qt::LeftButton) keys |= MouseKey::LeftButton;
    if (buttons & Qt::RightButton) keys |= MouseKey::RightButton;
    if (modifiers & Qt::ShiftModifier) keys |= MouseKey::Shift;
    if (modifiers & Qt::ControlModifier) keys |= MouseKey::Control;
    if (buttons & Qt::MiddleButton) keys |= MouseKey::MiddleButton;
    if (buttons & Qt::BackButton) keys |= MouseKey::BackButton;
    if (buttons & Qt::ForwardButton) keys |= MouseKey::ForwardButton;
    return keys;
}

bool PointInRect(const QRect& rect, int x, int y) {
    const qint64 left = rect.x(), top = rect.y();
    const qint64 right = left + rect.width(), bottom = top + rect.height();
    // All four edges are inclusive, so x equal to left + width still hits. The 64-bit sums keep x
    // + width from overflowing.
    return left <= x && x <= right && top <= y && y <= bottom;
}

int NotchCounter::add(int delta) {
    if (delta == 0) return 0;
    // A turn the other way discards what was left over from the old direction.
    if ((delta > 0) != (m_pending > 0) && m_pending != 0) m_pending = 0;
    const qint64 total = qint64(m_pending) + delta;
    const qint64 notches = total / kWheelDelta;  // truncates toward zero, so the sign is kept
    // With D for kWheelDelta, pending D/2 plus a delta of 2·D makes 2.5·D: two notches, with D/2
    // carried. A negative total keeps a negative remainder.
    m_pending = int(total - notches * kWheelDelta);
    return int(std::clamp<qint64>(notches, INT_MIN, INT_MAX));
}

int GridTopRowAfterWheel(int gridHeight, int fixedRowHeight, int rows, int topRow, int Rotation,
                         const std::function<bool(int)>& rowVisible) {
    if (fixedRowHeight <= 0 || gridHeight < 0) return topRow;
    // A page is as many whole fixed-height rows as fit in the grid, so a height of 300 with rows
    // of 20 gives 15.
    int step = int(std::floor(float(gridHeight) / float(fixedRowHeight)));
    if (step > rows) return topRow;
    while (step > 0 && !rowVisible(topRow + step)) --step;
    // The step first shrinks until the row a page away is visible. Up is clamped to row 1, and
    // down to rows - 1, the last data row. With top 10 and step 15, up gives 1 and down gives 25.
    if (Rotation > 0) return std::max(topRow - step, 1);
    return std::min(topRow + step, rows - 1);
}

}  // namespace Modmousescroll
