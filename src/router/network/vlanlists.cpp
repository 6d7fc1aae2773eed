#include "vlanlists.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace SimConsole {

std::optional<QVector<int>> parseVlanList(const QString& text) {
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return QVector<int>{};
    QSet<int> seen;
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.split(u'-');
        if (ends.size() > 2) return std::nullopt;
        bool ok1 = false, ok2 = false;
        const int lo = ends[0].toInt(&ok1);
        const int hi = ends.size() == 2 ? ends[1].toInt(&ok2) : lo;
        if (!ok1 || (ends.size() == 2 && !ok2) || lo < 1 || hi > 4094 || hi < lo) return std::nullopt;
        for (const QString& e : ends)
            if (e.isEmpty() || !e[0].isDigit()) return std::nullopt;
        for (int v = lo; v <= hi; ++v) seen.insert(v);
    }
    QVector<int> out(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return out;
}

QString vlanListRangeError(const QString& text) {
    if (text.isEmpty() || text.front() == u'-' || text.front() == u',') return {};
    for (const QChar c : text)
        if (!c.isDigit() && c != u',' && c != u'-') return {};
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i].isDigit()) continue;
        if (i == start) return {};  // two marks together, or one at the end
        const int v = text.mid(start, i - start).toInt();
        if (v < 1 || v > 4094) {
            const QString delimiter = i == text.size() ? QStringLiteral("EOL") : QStringLiteral("'%1'").arg(text[i]);
            return QStringLiteral("Command rejected: Bad VLAN list - character #%1 (%2) delimits a VLAN number which is out of the range 1..4094.")
                .arg(i + 1)
                .arg(delimiter);
        }
        start = i + 1;
    }
    return {};
}

QString vlanListText(const QVector<int>& vlans) {
    if (vlans.isEmpty()) return QStringLiteral("none");
    QStringList parts;
    for (qsizetype i = 0; i < vlans.size();) {
        qsizetype j = i;
        while (j + 1 < vlans.size() && vlans[j + 1] == vlans[j] + 1) ++j;
        parts << (j == i ? QString::number(vlans[i]) : QStringLiteral("%1-%2").arg(vlans[i]).arg(vlans[j]));
        i = j + 1;
    }
    return parts.join(u',');
}

}  // namespace SimConsole
