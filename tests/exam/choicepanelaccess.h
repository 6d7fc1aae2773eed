#pragma once
// The choice panel of the shown question, for tests that read its options.

#include "exam/choicepanel.h"
#include "exam/frmexam.h"

inline ChoicePanel* shownChoice(frmExam* w) {
    if (auto* p = w->panelAs<ChoicePanel>(w->strQuestType)) return p;
    // No choice question shown: the single-choice panel, empty.
    return w->panelAs<ChoicePanel>(QStringLiteral("S"));
}
