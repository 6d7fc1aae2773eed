#include "tiecheck.h"

#include "bankrows.h"
#include "picturecheck.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextDocumentFragment>
#include <QVariant>

namespace TieCheck {
namespace {

using BankCheck::each;

// Two texts of a picture belong together when their ink lies within this many pixels
// of each other both ways (a label and the address under it), or on one row.
constexpr int kNear = 10;
constexpr int kSameRow = 3;

const QString kAddress = QStringLiteral("\\d{1,3}(?:\\.\\d{1,3}){3}(?:/\\d{1,2})?");
const QString kName = QStringLiteral("[A-Z][A-Za-z0-9-]*(?: [A-Z0-9][A-Za-z0-9-]*)?");

bool hasName(const QString& text, const QString& name) {
    return QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(name))).match(text).hasMatch();
}

// The address without its prefix length, as an exhibit may write it with a mask instead.
bool hasAddress(const QString& text, const QString& address) {
    const QString bare = address.section(u'/', 0, 0);
    return QRegularExpression(QStringLiteral("(?<![\\d.])%1(?!\\d|\\.\\d)").arg(QRegularExpression::escape(bare))).match(text).hasMatch();
}

bool near(const QRect& a, const QRect& b) {
    const int gapX = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
    const int gapY = std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom());
    return (gapX <= kNear && gapY <= kNear) || std::abs(a.center().y() - b.center().y()) <= kSameRow;
}

// What one question shows and offers.
struct Shown {
    QStringList lines;                        // its text, scenario or task, sub-questions
    QStringList options;                      // what the candidate picks or places
    QList<PictureCheck::Text> pictureTexts;   // the texts of its pictures, picture by picture
    QList<int> pictureOf;                     // the picture each text belongs to
    QString explanation;
};

}  // namespace

QList<Tie> ties(const QString& explanation) {
    static const QList<std::pair<QRegularExpression, bool>> forms = {
        {QRegularExpression(QStringLiteral("(?<![\\d.])(%1)\\s*\\((%2)\\)").arg(kAddress, kName)), true},
        {QRegularExpression(QStringLiteral("(?<![\\w-])(%1)\\s*\\((%2)\\)").arg(kName, kAddress)), false},
        // "NAME is ADDRESS" only where the name opens a sentence or clause: "the address of PC1 is ..." gives an answer, not a tie.
        {QRegularExpression(QStringLiteral("(?:^|(?<=[.;:,] ))(%1) is (%2)(?![\\d.]*\\d)").arg(kName, kAddress),
                            QRegularExpression::MultilineOption),
         false}};
    QList<std::pair<qsizetype, Tie>> found;
    for (const auto& [form, addressFirst] : forms)
        for (auto it = form.globalMatch(explanation); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.push_back({m.capturedStart(), addressFirst ? Tie{m.captured(2), m.captured(1)} : Tie{m.captured(1), m.captured(2)}});
        }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Tie> out;
    for (const auto& f : std::as_const(found))
        if (!out.contains(f.second)) out << f.second;
    return out;
}

QStringList problems(QSqlDatabase db, const QString& programDir, const QString& sources) {
    QStringList out;
    QMap<int, Shown> shown;
    auto lines = [&](const char* sql) {
        each(db, QString::fromLatin1(sql), &out, [&](const QSqlQuery& q) {
            shown[q.value(0).toInt()].lines << q.value(1).toString().split(u'\n');
        });
    };
    lines("SELECT QId, QName FROM Questions");
    lines("SELECT Qid, ScenarioText FROM Testlet_ScmQus");
    lines("SELECT Qid, QName FROM Simlet_Mqus");
    lines("SELECT Qid, Simuqname FROM Simulator_Confpath");
    lines("SELECT Qid, SubQname FROM Testlet_ScSubQus");
    lines("SELECT Qid, SubQname FROM Simlet_SubQus");
    for (const char* sql : {"SELECT QId, Answer FROM Answers", "SELECT Qid, Answer FROM Testlet_ScAns", "SELECT Qid, Answer FROM Simlet_Ans",
                            "SELECT QID, Answer FROM DragDropType1", "SELECT QID, Answer FROM dragdroptype",
                            "SELECT QId, Question FROM DragNDrop", "SELECT QId, Answer FROM DragNDrop",
                            "SELECT Qid, NodeName FROM NodeQus", "SELECT Qid, NodeAnswer FROM NodeAns"})
        each(db, QString::fromLatin1(sql), &out, [&](const QSqlQuery& q) { shown[q.value(0).toInt()].options << q.value(1).toString(); });
    each(db, QStringLiteral("SELECT QId, Expln FROM Questions WHERE Expln <> 'NA'"), &out,
         [&](const QSqlQuery& q) { shown[q.value(0).toInt()].explanation += q.value(1).toString() + u'\n'; });
    each(db, QStringLiteral("SELECT Qid, HtmlPath FROM tblhtmlfilepath"), &out, [&](const QSqlQuery& q) {
        QFile page(programDir + u'/' + q.value(1).toString());
        if (page.open(QIODevice::ReadOnly))
            shown[q.value(0).toInt()].explanation +=
                QTextDocumentFragment::fromHtml(QString::fromUtf8(page.readAll())).toPlainText() + u'\n';
    });

    const QMap<int, QStringList> pictures = PictureCheck::picturesOf(db, &out);
    QMap<QString, PictureCheck::Drawing> drawings;
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        const QList<Tie> found = ties(it->explanation);
        if (found.isEmpty()) continue;
        const QStringList paths = pictures.value(it.key());
        for (int i = 0; i < paths.size(); ++i) {
            if (!drawings.contains(paths[i])) drawings[paths[i]] = PictureCheck::read(PictureCheck::sourceOf(paths[i], sources));
            for (const PictureCheck::Text& t : std::as_const(drawings[paths[i]].texts)) {
                it->pictureTexts << t;
                it->pictureOf << i;
            }
        }
        QStringList everything = it->lines + it->options;
        for (const PictureCheck::Text& t : std::as_const(it->pictureTexts)) everything << t.text;
        const QString used = everything.join(u'\n');
        QStringList apart = it->lines;
        for (const PictureCheck::Text& t : std::as_const(it->pictureTexts)) apart << t.text;

        for (const Tie& tie : found) {
            // A name the question never uses, or an address it does not show (the one the candidate works out), ties nothing.
            if (!hasName(used, tie.name) || !hasAddress(apart.join(u'\n'), tie.address)) continue;
            bool together = false;
            for (const QString& line : std::as_const(it->lines)) together = together || (hasName(line, tie.name) && hasAddress(line, tie.address));
            const auto& texts = it->pictureTexts;
            for (qsizetype a = 0; a < texts.size() && !together; ++a) {
                if (!hasName(texts[a].text, tie.name)) continue;
                for (qsizetype b = 0; b < texts.size() && !together; ++b)
                    together = hasAddress(texts[b].text, tie.address) && it->pictureOf[a] == it->pictureOf[b] &&
                               (a == b || near(texts[a].ink, texts[b].ink));
            }
            if (!together)
                out << QStringLiteral("question %1: the explanation ties %2 to %3, but nothing the question shows puts them together")
                           .arg(it.key()).arg(tie.name, tie.address);
        }
    }
    return out;
}

}  // namespace TieCheck
