#pragma once
// The set-up rules apart from the windows: exam size, the exam list, the
// learn-mode settings checks and the configuration checks.

#include "questionset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace ExamSetup {

inline constexpr int kQuestionsPerExam = 60;

// Sets questions per exam to 60 and the number of exams to the whole blocks of 60
// in the bank, in both configuration rows. Returns the number of exams (-1 on failure).
int RecalcExamConfig();

// The allowed modes and exam count of the configuration in force.
struct ModeConfig {
    bool found = false;
    QString etype;
    bool learnMode = false;
    bool examMode = false;
    int exams = 0;
};
ModeConfig readModeConfig();

// Captions of the exam list for n numbered exams: Exam1..Examn and "Final Exam"
// (with no numbered exam, Exam1 still stands before the Final Exam).
QStringList examListCaptions(int exams);
// Tops in twips of the same items inside their frame.
QList<int> examListTops(int exams);

// The exam that list item i (1-based) starts.
struct ExamChoice {
    bool finalExam = false;
    int start = 1;      // 1-based position in the bank
    QString caption;    // the exam window's caption
};
ExamChoice examChoice(int item, int exams, int questionsPerExam);

// The exam date as month-day-year, whatever the locale.
QString examDateText(const QDate& date);

// A box's text as a whole number: digits only and within int; nothing otherwise.
std::optional<int> parseNumber(const QString& text);
// True when every character is a digit (an empty text is true).
bool NumberChk(const QString& strNumToChk);

// --- Learn-mode settings -------------------------------------------------

enum class SettingsSource { All, BookMark, Number, Custom };
enum class SettingsField { None, Number, Start, Time };

struct SettingsInput {
    SettingsSource source = SettingsSource::All;
    QString number, start, time;
    int available = 0;
    int bankCount = 0;
};

struct CheckResult {
    bool ok = false;
    QString message, title;  // an empty title shows the program title
    int field = 0;           // which box gets the focus (a window's own enum value); 0 = none
};

struct SettingsValues {
    int number = 0, start = 0, time = 0;
};

// Runs the settings checks in order; the first failure is returned.
CheckResult checkSettings(const SettingsInput& in, SettingsValues* values = nullptr);

QuestionSet::Source sourceOf(SettingsSource source);

// --- Custom category list -----------------------------------------------

struct CategoryRow {
    int index = 0;
    QString name;
    int questions = 0;
};
// Every category in Categories order with its number of questions.
QList<CategoryRow> categoryRows();
// Rebuilds Cust_Ques from the questions of the named categories, in one transaction.
[[nodiscard]] bool saveCustomSelection(const QStringList& categoryNames);
// Rebuilds Cust_Ques from every question whose category exists.
[[nodiscard]] bool saveAllCategories();

// --- Exam configuration --------------------------------------------------

enum class ConfigField { None, ExamName, Exams, NofQues, PassPer, MaxScore, MaxTime };

struct ConfigValues {
    QString examName, exams, nofQues, passPer, maxTime, maxScore, bs, is, es;
    bool learnMode = false, examMode = false, simulatorMode = false, previous = false, review = false;
};

// The stored configuration, or the defaults.
ConfigValues loadConfig();
ConfigValues loadDefaults();
int defaultExams();

// Runs the twenty checks in order against the upper bound of the number of exams.
CheckResult checkConfig(const ConfigValues& v, int examsDef);
// Stores what the window may change (always exam kind "B"); false after a reported failure.
[[nodiscard]] bool storeConfig(const ConfigValues& v);

}  // namespace ExamSetup
