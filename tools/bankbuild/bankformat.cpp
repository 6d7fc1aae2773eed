#include "bankformat.h"

#include "db/database.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace Bank {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool finish(const Question& q, const QString& where, QStringList* errors) {
    const int before = int(errors->size());
    auto need = [&](bool ok, const QString& what) {
        if (!ok) *errors << QStringLiteral("%1: question %2: %3").arg(where).arg(q.qid).arg(what);
    };
    const KindFormat* kind = kindFormat(q.type);
    need(readsType(q.type), QStringLiteral("unknown type '%1'").arg(q.type));
    need(q.category > 0, QStringLiteral("category missing"));
    need(q.level == QLatin1String("B") || q.level == QLatin1String("I") || q.level == QLatin1String("E"),
         QStringLiteral("level must be B, I or E"));
    need(!q.text.trimmed().isEmpty(), QStringLiteral("text missing"));
    need(!q.explanation.trimmed().isEmpty(), QStringLiteral("explanation missing (NA when an html page is given)"));
    // The exam window shows the page exactly when the text explanation is "NA".
    need((q.explanation == QLatin1String("NA")) == !q.html.isEmpty(),
         QStringLiteral("explanation must be NA exactly when an html page is given"));
    if (kind) {
        if (kind->check)
            for (const QString& e : kind->check(q)) need(false, e);
    } else {
        need(q.options.size() >= 2, QStringLiteral("fewer than two options"));
    }
    return errors->size() == before;
}

}  // namespace

bool parse(const QStringList& files, Source* out, QStringList* errors) {
    QSet<int> qids;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *errors << QStringLiteral("%1: cannot be read").arg(path);
            continue;
        }
        const QString name = QFileInfo(path).fileName();
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        Question q;
        bool inQuestion = false;
        QString* lastText = nullptr;  // the text a "|" line continues
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString raw = in.readLine();
            ++lineNo;
            const QString where = QStringLiteral("%1:%2").arg(name).arg(lineNo);
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const qsizetype sp = line.indexOf(u' ');
            const QString key = sp < 0 ? line : line.left(sp);
            const QString value = sp < 0 ? QString() : line.mid(sp + 1).trimmed();
            auto error = [&](const QString& what) { *errors << QStringLiteral("%1: %2").arg(where, what); };

            if (!inQuestion) {
                if (key == QLatin1String("category")) {
                    const qsizetype s2 = value.indexOf(u' ');
                    bool ok = false;
                    const int index = value.left(s2).toInt(&ok);
                    if (!ok || s2 < 0) error(QStringLiteral("expected: category <Index> <CatName>"));
                    else out->categories.push_back({index, value.mid(s2 + 1).trimmed()});
                } else if (key == QLatin1String("question")) {
                    bool ok = false;
                    q = Question();
                    q.qid = value.toInt(&ok);
                    q.where = where;
                    if (!ok || q.qid <= 0) error(QStringLiteral("expected: question <QId>"));
                    if (qids.contains(q.qid)) error(QStringLiteral("QId %1 used twice").arg(q.qid));
                    qids.insert(q.qid);
                    inQuestion = true;
                    lastText = nullptr;
                } else {
                    error(QStringLiteral("unexpected '%1' outside a question").arg(key));
                }
                continue;
            }

            if (key == QLatin1String("|")) {
                if (!lastText) error(QStringLiteral("'|' continues nothing"));
                else *lastText += kCrLf + value;
                continue;
            }
            if (key != QLatin1String("text") && key != QLatin1String("explanation")) lastText = nullptr;
            if (key == QLatin1String("type")) q.type = value;
            else if (key == QLatin1String("category")) q.category = value.toInt();
            else if (key == QLatin1String("level")) q.level = value;
            else if (key == QLatin1String("exhibit")) q.exhibit = value;
            else if (key == QLatin1String("html")) q.html = value;
            else if (key == QLatin1String("text")) { q.text = value; lastText = &q.text; }
            else if (key == QLatin1String("explanation")) { q.explanation = value; lastText = &q.explanation; }
            else if (key == QLatin1String("verify")) {
                const qsizetype s2 = value.indexOf(u' ');
                q.verifies.push_back({value.left(s2), s2 < 0 ? QString() : value.mid(s2 + 1).trimmed()});
            }
            else if (key == QLatin1String("*") || key == QLatin1String("-")) {
                if (value.isEmpty()) error(QStringLiteral("empty option"));
                q.options.push_back({value, key == QLatin1String("*")});
            }
            else if (const KindFormat* kind = kindFormat(q.type); kind && kind->keywords.contains(key)) {
                q.kindLines.push_back({key, value, where});
            }
            else if (key == QLatin1String("end")) {
                if (finish(q, where, errors)) out->questions.push_back(q);
                inQuestion = false;
            }
            else error(QStringLiteral("unknown keyword '%1'").arg(key));
        }
        if (inQuestion) *errors << QStringLiteral("%1: question %2 has no 'end'").arg(name).arg(q.qid);
    }
    QSet<int> cats;
    for (const Category& c : out->categories) {
        if (cats.contains(c.index)) *errors << QStringLiteral("category %1 declared twice").arg(c.index);
        cats.insert(c.index);
    }
    for (const Question& q : out->questions)
        if (!cats.contains(q.category))
            *errors << QStringLiteral("%1: question %2: category %3 is not declared").arg(q.where).arg(q.qid).arg(q.category);
    return errors->isEmpty();
}

bool runScript(QSqlDatabase db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    for (const QString& s : Db::splitStatements(sql)) {
        if (!q.exec(s)) {
            *error = q.lastError().text() + QStringLiteral("\n") + s;
            return false;
        }
    }
    return true;
}

namespace {
struct Writer {
    QSqlQuery question, answer, html, category;
    explicit Writer(QSqlDatabase db) : question(db), answer(db), html(db), category(db) {
        question.prepare(QStringLiteral(
            "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        answer.prepare(QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (?, ?, ?, ?)"));
        html.prepare(QStringLiteral("INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (?, ?)"));
        category.prepare(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (?, ?)"));
    }
    static bool run(QSqlQuery& q, std::initializer_list<QVariant> values, QString* error) {
        int i = 0;
        for (const QVariant& v : values) q.bindValue(i++, v);
        if (q.exec()) return true;
        *error = q.lastError().text();
        return false;
    }
};
}  // namespace

bool write(QSqlDatabase db, const Source& source, QString* error) {
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    Writer w(db);
    bool ok = true;
    for (const Category& c : source.categories) ok = ok && Writer::run(w.category, {c.index, c.name}, error);
    for (const Question& q : source.questions) {
        ok = ok && Writer::run(w.question, {q.qid, q.text, q.level, q.type, q.exhibit, q.explanation, q.category}, error);
        const KindFormat* kind = kindFormat(q.type);
        // The Answers table holds the options of the choice kinds; other kinds write their own rows.
        for (int i = 0; ok && !kind && i < q.options.size(); ++i)
            ok = Writer::run(w.answer, {q.qid, i + 1, q.options[i].text, q.options[i].correct ? 1 : 0}, error);
        if (ok && kind && kind->write) ok = kind->write(db, q, error);
        if (ok && !q.html.isEmpty()) ok = Writer::run(w.html, {q.qid, q.html}, error);
        if (!ok) {
            *error = QStringLiteral("%1: question %2: %3").arg(q.where).arg(q.qid).arg(*error);
            break;
        }
    }
    if (!ok || !db.commit()) {
        if (ok) *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool writeSynthetic(QSqlDatabase db, int count, int categories, quint32 seed, QString* error) {
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    Writer w(db);
    QRandomGenerator rng(seed);
    static const char* levels[] = {"B", "I", "E"};
    bool ok = true;
    for (int c = 1; ok && c <= categories; ++c)
        ok = Writer::run(w.category, {c, QStringLiteral("Category %1").arg(c)}, error);
    for (int qid = 1; ok && qid <= count; ++qid) {
        const bool multi = qid % 4 == 0;
        ok = Writer::run(w.question,
                         {qid, QStringLiteral("Synthetic question %1: which of the following statements are true?").arg(qid),
                          QString::fromLatin1(levels[((qid - 1) / categories) % 3]), multi ? QStringLiteral("M") : QStringLiteral("S"),
                          QStringLiteral("NA"), QStringLiteral("Explanation of question %1.").arg(qid),
                          1 + (qid - 1) % categories},
                         error);
        const int right = int(rng.bounded(4));
        for (int i = 1; ok && i <= 4; ++i) {
            const bool correct = multi ? (i - 1 == right || i % 2 == 0) : i - 1 == right;
            ok = Writer::run(w.answer, {qid, i, QStringLiteral("Option %1 of question %2").arg(i).arg(qid), correct ? 1 : 0},
                             error);
        }
    }
    if (!ok || !db.commit()) {
        if (ok) *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

}  // namespace Bank
