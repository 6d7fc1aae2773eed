#pragma once
// The router-simulation question in the exam window: its text and exhibit with the
// button that opens the simulation window; the text follows the font size and the
// width of the question frame, whose scroll bar (and the wheel) brings the foot of
// a tall exhibit into view.

#include "exam/questionpanel.h"

class SimPanel : public QuestionPanel {
    Q_OBJECT
public:
    SimPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    bool usesQuestionFrame() const override { return true; }
    void display(int qid) override;
    void font() override { SetSimFontSize(); }
    void relayout() override { LayoutSimQuestion(); }
    QScrollBar* wheelBar(const QWidget* frame) const override;
    std::optional<OwnWindow> ownWindow() const override { return OwnWindow{ChildWindows::Kind::Simulation, {}}; }

    // Every question label gets the exam window's font size; widths stay.
    void SetSimFontSize();
    // The question label gets the width of the question frame less 1860 twips.
    void LayoutSimQuestion();

private:
    void vsbQuestion_Change(int value);
    // The text from the top, scrolled by `scroll` twips, with the exhibit under it.
    void place(int scroll);
    void placeExhibit();
    // The bar over the text and exhibit as they now stand, from the top.
    void fitExhibitBar();
};
