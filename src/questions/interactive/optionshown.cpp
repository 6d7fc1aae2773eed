/*
 * Null and hidden labels are skipped; captions are compared after trimming.
 */
#include "optionshown.h"

#include <QLabel>

bool IsOptionShown(const QList<QLabel*>& labels, const QString& text) {
    for (const QLabel* l : labels)
        if (l && !l->isHidden() && l->text().trimmed() == text) return true;
    return false;
}
