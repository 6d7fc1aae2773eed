#pragma once
// The router-simulation question in the exam window: its text with the button
// that opens the simulation window; the text follows the font size and the width
// of the question frame.

#include "exam/ownwindowpanel.h"

class SimPanel : public OwnWindowPanel {
    Q_OBJECT
public:
    SimPanel(frmExam& exam, const QString& code);

    void font() override { SetSimFontSize(); }
    void relayout() override { LayoutSimQuestion(); }
    std::optional<ChildWindows::Kind> ownWindow() const override { return ChildWindows::Kind::Simulation; }

    // Every question label gets the exam window's font size; widths stay.
    void SetSimFontSize();
    // The question label gets the width of the question frame less 1860 twips.
    void LayoutSimQuestion();

private:
    void placeExhibit();
};
