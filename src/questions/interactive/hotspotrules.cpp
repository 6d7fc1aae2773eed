#include "hotspotrules.h"

#include "db/database.h"
#include "exam/kindrules.h"
#include "platform/twips.h"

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
    if (!KindRules::writeVerdict(kCode, qid)) return false;
    return t.commit();
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedRight;
    r.answered = [](int qid) { return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM HsIconCoord WHERE QID = ?"), qid); };
    r.resetStatements = {QStringLiteral("DELETE FROM HsIconCoord")};
    r.resultRows = {{QStringLiteral("SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ? ORDER BY rowid"),
                     {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"}}};
    // The marker is always the program's own picture, whatever path a file names.
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        if (!saved.marker) return;
        const int q = saved.qid;
        const ResultFile::Marker& m = *saved.marker;
        auto measure = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()); };
        run("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {m.name, m.type, measure(m.top), measure(m.left), measure(m.width), measure(m.height), q, kMarkerFile});
    };
    r.bankReads = {QStringLiteral("SELECT Qid, CtlWidth, CtlHeight FROM ImgCoord WHERE CtlType = 'PictureBox' AND Qid IN (SELECT value FROM json_each(CAST(? AS TEXT))) "
                                  "ORDER BY Qid, rowid")};
    // The marker's corner lies on the picture (a pixel's rounding allowed) and it is no
    // larger than the picture or its own design size; without a picture row only the
    // sign is known.
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
        if (!q.marker) return std::nullopt;
        const ResultFile::Marker& m = *q.marker;
        const QList<QVariantList>& pictures = bank.value(0);
        const bool pic = !pictures.isEmpty();
        const double width = pic ? pictures.first().value(0).toDouble() : 0, height = pic ? pictures.first().value(1).toDouble() : 0;
        const double slack = Twips::kPerPixel;
        const struct {
            const std::optional<double>& value;
            double most;
            int line;
            const char* word;
        } measures[] = {{m.top, pic ? height + slack : Twips::kLimit, m.topLine, "Top"},
                        {m.left, pic ? width + slack : Twips::kLimit, m.leftLine, "Left"},
                        {m.width, pic ? std::max(width + slack, double(kMarkerSize)) : Twips::kLimit, m.widthLine, "Width"},
                        {m.height, pic ? std::max(height + slack, double(kMarkerSize)) : Twips::kLimit, m.heightLine, "Height"}};
        for (const auto& e : measures)
            if (e.value && (*e.value < 0 || *e.value > e.most))
                return ResultFile::Refusal{e.line, QStringLiteral("\"%1\" %2 lies outside the picture of question %3 (0 to %4)")
                                                       .arg(QLatin1String(e.word))
                                                       .arg(*e.value)
                                                       .arg(q.qid)
                                                       .arg(e.most)};
        return std::nullopt;
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace HotspotRules
