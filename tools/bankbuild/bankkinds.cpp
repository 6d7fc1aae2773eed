// The question kinds the bank format knows beyond single and multiple choice. Each
// kind keeps its format in a file of its own under kinds/ and adds one line here.

#include "bankformat.h"
#include "kinds/simulationformat.h"

#include <QHash>

namespace Bank {
namespace {

void registerKindFormats(QHash<QString, KindFormat>& t) {
    (void)t;
    // "DT", "F1", "F2", "HS": text drag-and-drop, fill-in, hotspot.

    // "DT2", "TW": matching drag-and-drop, tree.

    // "DT1": picture drag-and-drop.

    // "TL", "SML": testlets and simlets.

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

}  // namespace Bank
