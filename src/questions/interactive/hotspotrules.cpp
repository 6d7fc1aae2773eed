#include "hotspotrules.h"

#include "db/database.h"
#include "exam/kindrules.h"

namespace HotspotRules {

std::optional<Region> region(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord "
                                            "WHERE Qid = ? AND CtlType = 'Image' ORDER BY rowid LIMIT 1"),
                             {qid});
    if (!q.next()) return std::nullopt;
    return Region{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

bool hit(const Region& r, QPointF p) { return r.left <= p.x() && p.x() <= r.right && r.top <= p.y() && p.y() <= r.bottom; }

std::optional<Picture> picture(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT CtlPath, CtlWidth, CtlHeight FROM ImgCoord "
                                            "WHERE Qid = ? AND CtlType = 'PictureBox' ORDER BY rowid LIMIT 1"),
                             {qid});
    if (!q.next()) return std::nullopt;
    return Picture{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()};
}

std::optional<Marker> storedMarker(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord "
                                            "WHERE QID = ? ORDER BY rowid LIMIT 1"),
                             {qid});
    if (!q.next()) return std::nullopt;
    return Marker{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                  q.value(4).toString()};
}

bool judge(const std::optional<Marker>& marker, const std::optional<Region>& r) {
    return marker && r && hit(*r, QPointF(marker->left, marker->top));
}

bool storedRight(int qid) { return judge(storedMarker(qid), region(qid)); }

bool save(int qid, const std::optional<Marker>& marker) {
    const bool right = judge(marker, region(qid));
    Db::Transaction t;
    if (!t.ok()) return false;
    if (!Db::exec(QStringLiteral("DELETE FROM HsIconCoord WHERE QID = ?"), {qid})) return false;
    if (marker) {
        if (!Db::exec(QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, "
                                     "CtlPath, AnsCor) VALUES ('Pichsicon', 'PictureBox', ?, ?, ?, ?, ?, ?, ?)"),
                      {marker->top, marker->left, marker->width, marker->height, qid, kMarkerFile, right ? 1 : 0}))
            return false;
        if (!Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    }
    if (!KindRules::writeVerdict(QStringLiteral("HS"), qid)) return false;
    return t.commit();
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedRight;
    r.answered = [](int qid) { return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM HsIconCoord WHERE QID = ?"), qid); };
    r.resetStatements = {QStringLiteral("DELETE FROM HsIconCoord")};
    r.resultRows = {{QStringLiteral("SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ? ORDER BY rowid"),
                     {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"}}};
    r.replayMarker = [](int q, const ResultFile::Marker& m, const KindRules::Descriptor::Run& run) {
        auto measure = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()); };
        return run("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {m.name, m.type, measure(m.top), measure(m.left), measure(m.width), measure(m.height), q, m.path});
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace HotspotRules
