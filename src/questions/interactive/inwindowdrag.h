#pragma once
// The one drag of the program's drag-and-drop kinds. It never leaves its window and
// runs no event loop of its own: while the left button is held a floating copy of
// the pressed label follows the pointer, the target under it is told when the
// pointer enters and leaves it, and a release over a target that accepts drops.
// So a clock tick never runs inside a drag, and the exam's time-out can end a drag
// under way without a drop.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <functional>

#include <QLabel>
class QWidget;

class InWindowDrag : public QObject {
    Q_OBJECT
public:
    // The floating copy lives in window (normally the top-level that holds the labels).
    explicit InWindowDrag(QWidget* window, QObject* parent = nullptr);
    ~InWindowDrag() override;

    // A label a left press starts dragging. Removing it ends a drag it started, without a drop.
    void addSource(QLabel* source);
    void removeSource(QLabel* source);
    // A widget a drag may be released over.
    void addTarget(QWidget* target);
    void clearTargets();

    // Whether the dragged label may drop on the target (empty: any target).
    std::function<bool(QLabel* source, QWidget* target)> canDrop;
    // The pointer entered (over = true) or left a target that accepts the label.
    std::function<void(QLabel* source, QWidget* target, bool over)> hover;
    // Every move of the held pointer over a target that accepts the label, the one
    // that enters it included, at a point of the target (its coordinates).
    std::function<void(QLabel* source, QWidget* target, QPoint targetPos)> moved;
    // A release over a target that accepts the label.
    std::function<void(QLabel* source, QWidget* target)> drop;
    // A release over no accepting target, at a point of the window (its coordinates).
    std::function<void(QLabel* source, QPoint windowPos)> dropElsewhere;
    // A press on a source, before the floating copy shows.
    std::function<void(QLabel* source)> started;
    // Every drag ends here, dropped, released elsewhere or cancelled.
    std::function<void(QLabel* source)> finished;

    bool active() const { return !m_source.isNull(); }
    QLabel* source() const { return m_source; }
    // The floating copy while a drag is under way (tests look at it).
    QWidget* floatingCopy() const;

    // Ends the drag under way without a drop; a later release changes nothing.
    void cancel();
    // Ends every drag under way in the program without a drop (the exam's time-out).
    static void cancelAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(QLabel* source, QPoint globalPos);
    void follow(QPoint globalPos, bool releasing = false);
    void release(QPoint globalPos);
    void end();
    void startListening();
    void stopListening();
    QWidget* targetAt(QPoint globalPos) const;
    bool accepts(QWidget* target) const;

    QPointer<QWidget> m_window;
    QList<QPointer<QLabel>> m_sources;
    QList<QPointer<QWidget>> m_targets;
    QPointer<QLabel> m_source;
    QPointer<QWidget> m_hovered;
    QPointer<QLabel> m_copy;
    QPoint m_grabOffset;
    bool m_listening = false;  // the application's filter is installed
};
