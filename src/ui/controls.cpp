/*
 * Helpers that create named controls from design values, plus a tooltip escaper and an
 * application-wide key filter that keeps Alt+letter presses out of text boxes. One guard object,
 * parented to the application, serves every box passed to keepAccessKeysOut.
 */
#include "controls.h"

#include "platform/twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

namespace Controls {
namespace {

class AccessKeyGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers m = key->modifiers();
        // Returning true swallows the press: a key with Alt but not Ctrl that carries text is
        // dropped before the box sees it, and every other key passes on.
        return m.testFlag(Qt::AltModifier) && !m.testFlag(Qt::ControlModifier) && !key->text().isEmpty();
    }
};

AccessKeyGuard* accessKeyGuard() {
    static QPointer<AccessKeyGuard> guard;
    // Created once with the application as parent. Because it is held in a QPointer, a later call
    // makes a new guard if the old one was destroyed, and none is made before the application
    // exists.
    if (!guard && QCoreApplication::instance()) guard = new AccessKeyGuard(QCoreApplication::instance());
    return guard;
}

}  // namespace

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

void keepAccessKeysOut(QWidget* box) {
    if (AccessKeyGuard* guard = accessKeyGuard(); box && guard) box->installEventFilter(guard);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->move(Twips::px(left), Twips::px(top));
    l->adjustSize();
    return l;
}

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    // Kept whole: blanks and line breaks as typed.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace Controls
