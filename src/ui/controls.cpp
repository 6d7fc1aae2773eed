#include "controls.h"

#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>

namespace Controls {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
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

}  // namespace Controls
