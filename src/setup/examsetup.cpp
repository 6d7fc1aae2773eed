#include "examsetup.h"

#include "db/database.h"

#include <QSqlQuery>
#include <limits>

namespace ExamSetup {

int RecalcExamConfig() {
    const int n = Db::scalar(QStringLiteral("SELECT count(*) FROM Questions"), {}, 0).toInt();
    const int exams = n / kQuestionsPerExam;
    Db::Transaction t;
    if (!t.ok()) return -1;
    if (!Db::exec(QStringLiteral("UPDATE AdminDef SET NofQuesDef = ?, ExamsDef = ?"), {kQuestionsPerExam, exams}) ||
        !Db::exec(QStringLiteral("UPDATE AdminConfig SET NofQues = ?, Exams = ?"), {kQuestionsPerExam, exams}) ||
        !t.commit())
        return -1;
    return exams;
}

ModeConfig readModeConfig() {
    ModeConfig c;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT Etype, LearnMode, ExamMode, Exams FROM AdminConfig WHERE \"Index\" = 1"));
    if (q.isActive() && q.next()) {
        c.found = true;
        c.etype = q.value(0).toString();
        c.learnMode = q.value(1).toInt() != 0;
        c.examMode = q.value(2).toInt() != 0;
        c.exams = std::max(0, q.value(3).toInt());
    }
    return c;
}

QStringList examListCaptions(int exams) {
    QStringList captions;
    const int n = std::max(1, exams);
    for (int k = 1; k <= n; ++k) captions << QStringLiteral("Exam%1").arg(k);
    captions << QStringLiteral("Final Exam");
    return captions;
}

QList<int> examListTops(int exams) {
    QList<int> tops;
    const int n = std::max(1, exams);
    int top = 300;
    for (int k = 1; k <= n; ++k, top += 300) tops << top;
    tops << tops.last() + 380;
    return tops;
}

ExamChoice examChoice(int item, int exams, int questionsPerExam) {
    ExamChoice c;
    if (item < 1 || item > exams) {
        c.finalExam = true;
        c.start = 1;
        c.caption = QStringLiteral("Final Exam");
    } else {
        c.start = (item - 1) * questionsPerExam + 1;
        c.caption = QStringLiteral(" Exam%1").arg(item);
    }
    return c;
}

QString examDateText(const QDate& date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

bool NumberChk(const QString& strNumToChk) {
    for (QChar c : strNumToChk)
        if (c < u'0' || c > u'9') return false;
    return true;
}

std::optional<int> parseNumber(const QString& text) {
    if (text.isEmpty() || !NumberChk(text)) return std::nullopt;
    qint64 v = 0;
    for (QChar c : text) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return int(v);
}

QuestionSet::Source sourceOf(SettingsSource source) {
    switch (source) {
    case SettingsSource::BookMark:
        return QuestionSet::Source::BookMark;
    case SettingsSource::Custom:
        return QuestionSet::Source::CustQues;
    default:
        return QuestionSet::Source::Questions;
    }
}

namespace {
CheckResult fail(const QString& message, const QString& title, int field) { return {false, message, title, field}; }
}  // namespace

CheckResult checkSettings(const SettingsInput& in, SettingsValues* values) {
    const int fNumber = int(SettingsField::Number), fStart = int(SettingsField::Start), fTime = int(SettingsField::Time);
    const QString examQuestions = QStringLiteral("Exam Questions");
    // Text that is not a whole number in range fails the box's first check.
    const std::optional<int> number = parseNumber(in.number);
    if (!number) return fail(QStringLiteral("Please Enter the number of Questions"), examQuestions, fNumber);
    const std::optional<int> start = parseNumber(in.start);
    if (!start) return fail(QStringLiteral("Please Enter the starting Question number"), examQuestions, fStart);
    if (*number == 0 && in.available != 0)
        return fail(QStringLiteral("Number of Questions cannot be zero"), QStringLiteral("Number of Questions"), fNumber);
    if (*start == 0 && in.available != 0)
        return fail(QStringLiteral("Starting Question Number cannot be zero"), {}, fStart);

    const qint64 last = qint64(*start) - 1 + *number;
    const bool allZero = *number == 0 && *start == 0 && in.available == 0;
    switch (in.source) {
    case SettingsSource::BookMark:
        if (in.available != 0 && in.available < last)
            return fail(QStringLiteral("Sufficient Questions not available"), examQuestions, fNumber);
        if (allZero) return fail(QStringLiteral("BookMarked questions are not available"), {}, 0);
        break;
    case SettingsSource::All:
        if (in.bankCount != 0 && last > in.bankCount)
            return fail(QStringLiteral("Sufficient Questions not avialable"), examQuestions, fNumber);
        if (allZero) return fail(QStringLiteral("Questions are not available"), {}, 0);
        break;
    case SettingsSource::Number:
        if (in.bankCount != 0 && last > in.bankCount)
            return fail(QStringLiteral("Sufficient Questions not available"), examQuestions, fNumber);
        break;
    case SettingsSource::Custom:
        if (allZero) return fail(QStringLiteral("Number of Customize Questions cannot be zero"), {}, 0);
        break;
    }

    if (in.time.isEmpty()) return fail(QStringLiteral("Please Enter the Time"), QStringLiteral("Exam Time"), fTime);
    const QString properly = QStringLiteral("Please Specify the Time Properly");
    const QString timeTitle = QStringLiteral("Exam TIme");
    const std::optional<int> time = parseNumber(in.time);
    if (!time) {
        // A run of digits too long for a number is simply too many minutes.
        if (NumberChk(in.time))
            return fail(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), timeTitle, fTime);
        return fail(properly, timeTitle, fTime);
    }
    if (*time <= 0) return fail(properly, timeTitle, fTime);
    if (*time > 999) return fail(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), timeTitle, fTime);

    if (values) *values = {*number, *start, *time};
    return {true, {}, {}, 0};
}

QList<CategoryRow> categoryRows() {
    QList<CategoryRow> rows;
    QSqlQuery q = Db::select(QStringLiteral(
        "SELECT c.\"Index\", c.CatName, (SELECT count(*) FROM Questions q WHERE q.CatInd = c.\"Index\") "
        "FROM Categories c ORDER BY c.\"Index\""));
    while (q.isActive() && q.next()) rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return rows;
}

namespace {
const QString kCustomInsert = QStringLiteral(
    "INSERT OR IGNORE INTO Cust_Ques (Qid, catind) SELECT q.QId, c.\"Index\" FROM Questions q "
    "JOIN Categories c ON c.\"Index\" = q.CatInd");
}  // namespace

bool saveCustomSelection(const QStringList& categoryNames) {
    Db::Transaction t;
    if (!t.ok() || !Db::exec(QStringLiteral("DELETE FROM Cust_Ques"))) return false;
    for (const QString& name : categoryNames)
        if (!Db::exec(kCustomInsert + QStringLiteral(" WHERE c.CatName = ?"), {name})) return false;
    return t.commit();
}

bool saveAllCategories() {
    Db::Transaction t;
    return t.ok() && Db::exec(QStringLiteral("DELETE FROM Cust_Ques")) && Db::exec(kCustomInsert) && t.commit();
}

namespace {
ConfigValues readConfig(const QString& sql) {
    ConfigValues v;
    QSqlQuery q = Db::select(sql);
    if (!q.isActive() || !q.next()) return v;
    auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    auto flag = [&](int i) { return q.value(i).toInt() != 0; };
    v.examName = text(0);
    v.nofQues = text(2);
    v.passPer = text(3);
    v.maxScore = text(4);
    v.maxTime = text(5);
    v.learnMode = flag(6);
    v.examMode = flag(7);
    v.simulatorMode = flag(8);
    v.bs = text(9);
    v.is = text(10);
    v.es = text(11);
    v.previous = flag(12);
    v.review = flag(13);
    v.exams = text(14);
    return v;
}
}  // namespace

ConfigValues loadConfig() {
    return readConfig(QStringLiteral(
        "SELECT ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime, LearnMode, ExamMode, SimulatorMode, "
        "BeginScore, IntScore, ExpScore, Previous, Review, Exams FROM AdminConfig WHERE \"Index\" = 1"));
}

ConfigValues loadDefaults() {
    return readConfig(QStringLiteral(
        "SELECT ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef, LearnModeDef, "
        "ExamModeDef, SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef "
        "FROM AdminDef WHERE \"Index\" = 1"));
}

int defaultExams() { return Db::scalar(QStringLiteral("SELECT ExamsDef FROM AdminDef WHERE \"Index\" = 1"), {}, 0).toInt(); }

CheckResult checkConfig(const ConfigValues& v, int examsDef) {
    const int fName = int(ConfigField::ExamName), fExams = int(ConfigField::Exams), fQues = int(ConfigField::NofQues),
              fPass = int(ConfigField::PassPer), fScore = int(ConfigField::MaxScore), fTime = int(ConfigField::MaxTime);
    if (v.examName.isEmpty()) return fail(QStringLiteral("Please enter a exam name"), QStringLiteral("Exam Name"), fName);

    const QString exams = QStringLiteral("Exams");
    if (v.exams.isEmpty()) return fail(QStringLiteral("Please Enter the Number of Exams"), exams, fExams);
    const std::optional<int> nExams = parseNumber(v.exams);
    if (!nExams) return fail(QStringLiteral("Please Enter only Numeric value for Number of Exams"), exams, fExams);
    // A bank under one block of questions has no numbered exam: nothing can be stored then.
    if (*nExams == 0) return fail(QStringLiteral("Number of exams cannot be zero"), exams, fExams);
    if (*nExams > examsDef)
        return fail(QStringLiteral("Number of exams should be less than the default number of exams"), exams, fExams);

    const QString questions = QStringLiteral("Exam Questions");
    if (v.nofQues.isEmpty()) return fail(QStringLiteral("Please Enter the Number of Questions"), questions, fQues);
    const std::optional<int> nQues = parseNumber(v.nofQues);
    if (!nQues) return fail(QStringLiteral("Please Enter only Numeric value for Number of Questions"), questions, fQues);
    if (*nQues == 0) return fail(QStringLiteral("Number of Questions per exam cannot be zero"), questions, fQues);

    const QString passScore = QStringLiteral("Pass Score"), passPer = QStringLiteral("Pass Percentage");
    if (v.passPer.isEmpty()) return fail(QStringLiteral("Please Enter the Pass score"), passScore, fPass);
    const std::optional<int> nPass = parseNumber(v.passPer);
    if (!nPass) return fail(QStringLiteral("Please Enter only Numeric value for Score"), passScore, fPass);
    if (*nPass > 100) return fail(QStringLiteral("Pass Percentage should be Less than or Equal to 100"), passPer, fPass);
    if (*nPass == 0) return fail(QStringLiteral("Pass Percentage cannot be zero"), passPer, fPass);

    const QString maxScore = QStringLiteral("Maximim Score");
    if (v.maxScore.isEmpty()) return fail(QStringLiteral("Please Enter the Maximum score"), maxScore, fScore);
    const std::optional<int> nScore = parseNumber(v.maxScore);
    if (!nScore) {
        if (NumberChk(v.maxScore))
            return fail(QStringLiteral("Maximum score cannot be greater than 1000"), maxScore, fScore);
        return fail(QStringLiteral("Please Enter only Numeric value for Maximum Score"), maxScore, fScore);
    }
    if (*nScore == 0) return fail(QStringLiteral("Maximum score cannot be zero"), maxScore, fScore);
    if (*nScore > 1000) return fail(QStringLiteral("Maximum score cannot be greater than 1000"), maxScore, fScore);

    const QString examTime = QStringLiteral("Exam Time");
    if (v.maxTime.isEmpty()) return fail(QStringLiteral("Please Enter the Maximum time"), examTime, fTime);
    const std::optional<int> nTime = parseNumber(v.maxTime);
    if (!nTime) {
        if (NumberChk(v.maxTime))
            return fail(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), examTime, fTime);
        return fail(QStringLiteral("Please Enter only Numeric value for Maximimum Time"), examTime, fTime);
    }
    if (*nTime > 999) return fail(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), examTime, fTime);
    if (*nTime <= 0) return fail(QStringLiteral("Maximum time cannot be less than or equal to zero"), examTime, fTime);
    return {true, {}, {}, 0};
}

bool storeConfig(const ConfigValues& v) {
    auto b = [](bool f) { return f ? 1 : 0; };
    return Db::exec(QStringLiteral("UPDATE AdminConfig SET Etype = ?, NofQues = ?, PassPercentage = ?, MaxScore = ?, "
                                   "MaxTime = ?, LearnMode = ?, ExamMode = ?, SimulatorMode = ?, Previous = ?, Review = ?, "
                                   "Exams = ?"),
                    {QStringLiteral("B"), *parseNumber(v.nofQues), *parseNumber(v.passPer), *parseNumber(v.maxScore),
                     *parseNumber(v.maxTime), b(v.learnMode), b(v.examMode), b(v.simulatorMode), b(v.previous),
                     b(v.review), *parseNumber(v.exams)});
}

}  // namespace ExamSetup
