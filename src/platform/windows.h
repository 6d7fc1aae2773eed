#pragma once
// One instance per window class. Reading never creates a window; load() does.

#include <QPointer>
#include <QWidget>
#include <typeindex>
#include <utility>

namespace Windows {

QWidget* findRaw(std::type_index type);
void remember(std::type_index type, QWidget* w);
void forget(std::type_index type);

// The loaded instance, or nullptr.
template <class T>
T* find() {
    return static_cast<T*>(findRaw(typeid(T)));
}

// The loaded instance, created when missing (its load handling runs in its constructor,
// which takes the arguments given; a loaded instance ignores them).
template <class T, class... Args>
T* load(Args&&... args) {
    if (T* w = find<T>()) return w;
    T* w = new T(std::forward<Args>(args)...);
    remember(typeid(T), w);
    return w;
}

// Hides and destroys the instance; its unload handling runs in its destructor.
template <class T>
void unload() {
    if (T* w = find<T>()) {
        forget(typeid(T));
        w->hide();
        w->deleteLater();
    }
}

}  // namespace Windows

namespace Windows {
// A fixed single-border window without minimise and maximise buttons, of the given outer size
// (the size a design gives includes the caption and borders).
void makeFixedDialog(QWidget* w, QSize outerSize);
// Moves the window to the centre of its screen.
void centreOnScreen(QWidget* w);
}  // namespace Windows
