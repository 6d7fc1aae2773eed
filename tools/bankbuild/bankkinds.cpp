// The question kinds the bank format knows beyond single and multiple choice. Each
// kind keeps its format in a file of its own under kinds/ and adds one line here.

#include "bankformat.h"
#include "kinds/matchtree.h"
#include "kinds/scenario.h"
#include "kinds/picturedrag.h"
#include "kinds/dragfill.h"
#include "kinds/simulationformat.h"

#include <QHash>

namespace Bank {
namespace {

void registerKindFormats(QHash<QString, KindFormat>& t) {
    // "DT", "F1", "F2", "HS": text drag-and-drop, fill-in, hotspot.
    t.insert(QStringLiteral("DT"), dragTextFormat());
    t.insert(QStringLiteral("F1"), fillTextFormat());
    t.insert(QStringLiteral("F2"), fillPictureFormat());
    t.insert(QStringLiteral("HS"), hotspotFormat());

    // "DT2", "TW": matching drag-and-drop, tree.
    t.insert(QStringLiteral("DT2"), dragMatchFormat());
    t.insert(QStringLiteral("TW"), treeFormat());

    // "DT1": picture drag-and-drop.
    t.insert(QStringLiteral("DT1"), pictureDragFormat());

    // "TL", "SML": testlets and simlets.
    t.insert(QStringLiteral("TL"), scenarioFormat());
    t.insert(QStringLiteral("SML"), scenarioFormat());

    // "SIM": router simulation.
    t.insert(QStringLiteral("SIM"), Simulation::format());
}

const QHash<QString, KindFormat>& table() {
    static const QHash<QString, KindFormat> t = [] {
        QHash<QString, KindFormat> init;
        registerKindFormats(init);
        return init;
    }();
    return t;
}

}  // namespace

const KindFormat* kindFormat(const QString& type) {
    const auto it = table().constFind(type);
    return it == table().constEnd() ? nullptr : &it.value();
}

bool readsType(const QString& type) {
    return type == QLatin1String("S") || type == QLatin1String("M") || kindFormat(type);
}

}  // namespace Bank
