#pragma once
// The structural check of a question bank database, shared by the test of the
// shipped bank and the test of the synthetic generator.

#include <QMap>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace BankCheck {

struct Stats {
    int questions = 0;
    int single = 0;
    int multi = 0;
    int categoriesInUse = 0;
    int withExhibit = 0;  // questions with a picture
    int withMovie = 0;    // questions with a movie exhibit
    int withHtml = 0;     // questions with an HTML explanation page
    QMap<QString, int> otherKinds;  // questions of the kinds beyond S and M, by type code
    QMap<int, QSet<QString>> levelsByCategory;
};

// Everything wrong with the bank's questions, categories, options and explanation
// pages, one line each ("question 12: ..."); empty when the bank is sound.
// Paths are checked below programDir.
QStringList problems(QSqlDatabase db, const QString& programDir, Stats* stats = nullptr);

// Where the correct options sit. Exam mode shows the options in stored order, so a
// bank whose right answers gather on one place can be passed without reading it.
// Single-choice questions are grouped by their number of options: no position may
// hold more than kMaxPositionShare percent of a group's correct options, nor more
// than kMaxCategoryPositionShare percent within one category. Multiple-choice
// questions are grouped by their numbers of options and of correct ones: no set of
// correct positions may cover more than kMaxCorrectSetShare percent of a group. A
// group too small to keep a share is held only to the least any order could give
// (one question per position or set, rounded up). The sub-questions of testlets and
// simlets show their options in stored order too: they are held to the same shares,
// counted apart from the questions ("one-answer sub-questions" are those of type S,
// "several-answer sub-questions" those of type M).
constexpr int kMaxPositionShare = 35;
constexpr int kMaxCategoryPositionShare = 50;
constexpr int kMaxCorrectSetShare = 25;
QStringList spreadProblems(QSqlDatabase db);

// How long the correct options are. A candidate who picks the longest option must
// gain nothing. A single-choice question leaks when its correct option is longer
// than every other one, and plainly when it is at least kClearlyLonger percent
// longer than each of them. A multiple-choice question leaks when its correct
// options are longer than every wrong one, and plainly when the correct options are
// on average at least kClearlyLonger percent longer than the wrong ones. Of the
// single-choice questions, and apart of the multiple-choice ones, at most
// kMaxLongestShare percent may leak and at most kMaxClearlyLongerShare percent
// plainly. Lengths are counted in characters. The sub-questions of testlets and simlets
// are held to the same shares, counted apart (one-answer and several-answer apart).
constexpr int kClearlyLonger = 25;
constexpr int kMaxLongestShare = 30;
constexpr int kMaxClearlyLongerShare = 5;
QStringList lengthProblems(QSqlDatabase db);

// Everything wrong with the bank's movie exhibits, played through the program's own
// player: each must load, hold a video stream of kMovieSize and no sound, last
// under kMaxMovieMs and take at most kMaxMovieBytes. Needs a running application.
constexpr int kMaxMovieMs = 10000;
constexpr qint64 kMaxMovieBytes = 250 * 1024;
inline constexpr QSize kMovieSize{640, 360};
QStringList movieProblems(QSqlDatabase db, const QString& programDir);

// Everything wrong with the configuration rows the mode window and grading rely on.
QStringList configProblems(QSqlDatabase db);

// The numbered exams the mode window offers, each a block of the bank in QId order
// (AdminConfig's NofQues questions per exam, Exams of them): each must hold a question
// of every kind the bank has, or a candidate who sits only the numbered exams never
// meets some kinds. One line per exam that falls short, naming the kinds it lacks.
QStringList examMixProblems(QSqlDatabase db);


// Text drag-and-drop, fill-in and hotspot questions: what their display and
// rules rely on (dragfillcheck.cpp).
QStringList dragFillProblems(QSqlDatabase db, const QString& programDir);

}  // namespace BankCheck
