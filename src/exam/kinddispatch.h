#pragma once
// Every per-question operation of the exam window, chosen by the question-type code
// (compared exactly, case-sensitive). Each kind plugs its procedures in here; an
// empty entry means nothing is called for that step.

#include <QString>

class frmExam;

struct QuestionKind {
    void (*display)(frmExam&) = nullptr;        // after the question header
    bool (*save)(frmExam&) = nullptr;           // when the question is left; false = refused
    void (*reset)(frmExam&) = nullptr;          // Reset answered Yes
    void (*showAnswerOn)(frmExam&) = nullptr;   // Show Answer switched on
    void (*showAnswerOff)(frmExam&) = nullptr;  // Show Answer switched off
    void (*clear)(frmExam&) = nullptr;          // run-time controls removed before another question
    void (*font)(frmExam&) = nullptr;           // the text size changed
    void (*relayout)(frmExam&) = nullptr;       // the window was resized
    void (*reviewMark)(frmExam&) = nullptr;     // read-only modes: correct answers marked
};

// The kind of a type code; any unknown code (and "D", "UA") gets the empty kind,
// which shows the question header only.
const QuestionKind& questionKind(const QString& code);

// True for the kinds whose question text stands in the question frame.
bool usesQuestionFrame(const QString& code);
