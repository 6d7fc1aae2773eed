#pragma once
// The router-simulation question in the exam window: its text with the button
// that opens the simulation window; the text follows the font size and the width
// of the question frame, whose scroll bar the wheel moves.

#include "exam/questionpanel.h"

class SimPanel : public QuestionPanel {
    Q_OBJECT
public:
    SimPanel(PanelHost& host, const QString& code);

    bool usesQuestionFrame() const override { return true; }
    void font() override { SetSimFontSize(); }
    void relayout() override { LayoutSimQuestion(); }
    QScrollBar* wheelBar(const QWidget* frame) const override;
    std::optional<OwnWindow> ownWindow() const override { return OwnWindow{ChildWindows::Kind::Simulation, {}}; }

    // Every question label gets the exam window's font size; widths stay.
    void SetSimFontSize();
    // The question label gets the width of the question frame less 1860 twips.
    void LayoutSimQuestion();

private:
    void placeExhibit();
};
