#pragma once
// Kinds answered in a window of their own ("SIM", "DT1"): the exam window shows the
// question text with the button that opens that window, and saves nothing itself.

#include "exam/questionpanel.h"

class OwnWindowPanel : public QuestionPanel {
    Q_OBJECT
public:
    OwnWindowPanel(frmExam& exam, const QString& code);

    bool usesQuestionFrame() const override { return true; }
    void display() override;
    QScrollBar* wheelBar(const QWidget* frame) const override;
};
