/*
 * Keeps each window's controls in proportion to its inner area. The first ResizeForm call for a
 * window collects its controls (collectControls), records their geometry and the inner size
 * (remember), and keeps that record in a table keyed by the window's address. Every call then
 * scales each recorded rectangle by the current inner size (place). g_resizing blocks nested
 * calls, because setGeometry can raise resizes that call back in. A window's destroyed signal
 * removes its entry, and a QPointer catches an entry whose address has been reused.
 */
#include "modresizeform.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSizeGrip>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace Modresizeform {
namespace {

// What a named control keeps of its current geometry instead of the scaled one.
enum Keep : unsigned { KeepNone = 0, KeepLeft = 1, KeepTop = 2, KeepWidth = 4, KeepHeight = 8 };

// One control's recorded design rectangle, which edges it keeps unscaled, and its special handling
// as a combo or list box. All of these are fixed at record time.
struct ControlRecord {
    QPointer<QWidget> control;
    QRect design;  // as recorded; a negative left is stored kHiddenOffset further right
    unsigned keep = KeepNone;
    bool combo = false;    // keeps its height
    bool listBox = false;  // shown in "Courier New" bold
};

// Per-window record: the inner size the percentages are measured against and the controls
// collected at the first call.
struct FormRecord {
    QPointer<QWidget> window;  // null once the window is gone (its address may be reused)
    QSize inner;
    std::vector<ControlRecord> controls;
};

// Never freed: a window destroyed during static destruction must still find the table.
std::unordered_map<const QWidget*, FormRecord>& records() {
    static auto* table = new std::unordered_map<const QWidget*, FormRecord>();
    return *table;
}

// True for the whole of one ResizeForm call, from the guard's creation to its destruction on every
// return path, including the early return on an empty inner size.
bool g_resizing = false;

struct ResizingGuard {
    ResizingGuard() { g_resizing = true; }
    ~ResizingGuard() { g_resizing = false; }
    ResizingGuard(const ResizingGuard&) = delete;
    ResizingGuard& operator=(const ResizingGuard&) = delete;
};

// Exact, case-sensitive match of the object name against the table; any name not listed gets
// KeepNone.
unsigned keepFor(const QString& name) {
    static const struct {
        const char* name;
        unsigned keep;
    } table[] = {
        {"rtfScale", KeepLeft | KeepWidth},      {"RichTextBox1", KeepLeft | KeepWidth},
        {"rtfPass", KeepLeft | KeepWidth},       {"rtfFail", KeepLeft | KeepWidth},
        {"frarevtooltip", KeepWidth | KeepHeight}, {"lblrevtooltip", KeepWidth | KeepHeight},
        {"PicDragType1", KeepWidth | KeepHeight},  {"piccorans", KeepWidth | KeepHeight},
        {"lblsetans", KeepLeft | KeepTop | KeepWidth | KeepHeight},
        {"lblrevcorans", KeepLeft | KeepTop | KeepWidth | KeepHeight},
    };
    if (name.isEmpty()) return KeepNone;
    for (const auto& row : table)
        if (name == QLatin1String(row.name)) return row.keep;
    return KeepNone;
}

// Widgets whose children are Qt's own parts rather than controls of the window.
bool isComposite(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QDialogButtonBox*>(w) || qobject_cast<const QSplitter*>(w) ||
           qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QToolBox*>(w);
}

bool isBar(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QDockWidget*>(w) ||
           qobject_cast<const QSizeGrip*>(w);
}

// Searches nested layouts recursively. A widget that any layout of the container holds is left to
// that layout, so scaling it here would be undone.
bool placedByLayout(const QLayout* layout, const QWidget* w) {
    for (int i = 0, n = layout->count(); i < n; ++i) {
        const QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (item->widget() == w) return true;
        // QLayoutItem::layout() is not const, hence the cast.
        if (const QLayout* inner = const_cast<QLayoutItem*>(item)->layout(); inner && placedByLayout(inner, w))
            return true;
    }
    return false;
}

// The window's controls in creation order, each container before its contents.
void collectControls(QWidget* container, std::vector<QWidget*>& out) {
    const QLayout* layout = container->layout();
    for (QObject* child : container->children()) {
        if (!child->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(child);
        // Skips dialogs or other top-level widgets parented here, bars, and Qt's internally named
        // parts.
        if (w->isWindow() || isBar(w) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (layout && placedByLayout(layout, w)) continue;
        out.push_back(w);
        // A composite is itself a control, but its inner parts are not descended into.
        if (!isComposite(w)) collectControls(w, out);
    }
}

// The area the controls sit in: a main window's central widget, else the window.
QWidget* innerArea(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        // A hidden main window places its central widget only when its layout runs.
        if (QLayout* layout = main->layout()) layout->activate();
        return main->centralWidget();
    }
    return window;
}

// Products are formed in 64 bits and then saturated, so huge geometry clamps rather than wraps.
int clampToInt(qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); }

// Whole percent of the recorded size, truncating: 1.5 times gives 150, 1.009 times 100.
int ratioPercent(int current, int recorded) { return clampToInt(qint64(current) * 100 / recorded); }

// Truncating scale, for example 200 at 150 % gives 300, and 33 at 101 % gives 3333 / 100 = 33.
int scaled(int value, int percent) { return clampToInt(qint64(value) * percent / 100); }

// operator[] plus assignment replaces any entry under the same address. The returned reference
// stays valid because unordered_map never moves its elements.
FormRecord& remember(QWidget* window, const QSize& inner) {
    FormRecord record;
    record.window = window;
    record.inner = inner;
    std::vector<QWidget*> controls;
    collectControls(innerArea(window), controls);
    record.controls.reserve(controls.size());
    for (QWidget* c : controls) {
        ControlRecord r;
        r.control = c;
        r.design = c->geometry();
        // For example, a control parked at -4800 is stored at 200, so scaling works on a positive
        // position.
        if (r.design.x() < 0) r.design.moveLeft(r.design.x() + kHiddenOffset);
        r.keep = keepFor(c->objectName());
        r.combo = qobject_cast<QComboBox*>(c) != nullptr;
        r.listBox = qobject_cast<QListView*>(c) != nullptr;
        record.controls.push_back(r);
    }
    const QWidget* key = window;
    // The raw address is captured because the widget is mid-destruction when the signal fires;
    // only the key is needed to erase.
    QObject::connect(window, &QObject::destroyed, [key] { records().erase(key); });
    return records()[key] = std::move(record);
}

// Returns early once the font is already set, so setFont runs only when something changes.
void showAsListBox(QWidget* list) {
    QFont f = list->font();
    if (f.family() == QLatin1String("Courier New") && f.bold()) return;
    f.setFamily(QStringLiteral("Courier New"));
    f.setBold(true);
    list->setFont(f);
}

// Scales first, then lets each keep flag and the combo rule put back the current value. For
// example, design (100, 40, 200, 20) at 150 % width and 200 % height gives (150, 80, 300, 40).
void place(const ControlRecord& r, int widthPercent, int heightPercent) {
    QWidget* c = r.control;
    if (!c) return;
    const QRect now = c->geometry();
    int left = scaled(r.design.x(), widthPercent);
    // A control still parked off to the left stays there: stored 200 at 100 % gives 200 - 5000 =
    // -4800.
    if (now.x() < 0) left -= kHiddenOffset;
    int top = scaled(r.design.y(), heightPercent);
    int width = scaled(r.design.width(), widthPercent);
    int height = scaled(r.design.height(), heightPercent);
    if (r.listBox) showAsListBox(c);
    if (r.keep & KeepLeft) left = now.x();
    if (r.keep & KeepTop) top = now.y();
    if (r.keep & KeepWidth) width = now.width();
    if (r.keep & KeepHeight) height = now.height();
    if (r.combo) height = now.height();
    const QRect target(left, top, width, height);
    // Skipping an unchanged rectangle avoids needless move and resize events.
    if (target != now) c->setGeometry(target);
}

}  // namespace

void ResizeForm(QWidget* window) {
    if (g_resizing || !window) return;
    ResizingGuard guard;

    const QSize inner = innerArea(window)->size();
    // Returning here, before remember, means a recorded inner size is always positive, so
    // ratioPercent never divides by zero.
    if (inner.width() <= 0 || inner.height() <= 0) return;

    auto it = records().find(window);
    // The QPointer is null, so the recorded window died and a new widget now has its address.
    if (it != records().end() && it->second.window.isNull()) {
        records().erase(it);  // a destroyed window's address, now reused
        it = records().end();
    }
    // On the first call the percentages are 100, so place leaves geometry as it is and only
    // applies the list-box font.
    const FormRecord& record = it != records().end() ? it->second : remember(window, inner);

    // For example, a recorded width of 400 and a current width of 600 give 150.
    const int widthPercent = ratioPercent(inner.width(), record.inner.width());
    const int heightPercent = ratioPercent(inner.height(), record.inner.height());
    for (const ControlRecord& r : record.controls) place(r, widthPercent, heightPercent);
}

}  // namespace Modresizeform
