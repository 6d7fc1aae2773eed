#pragma once
// The simlet ("SML") in the exam window: the task text and the fixed instructions on
// the left, the exhibit beside them, the sub-questions below.

#include "questions/scenario/scenariopanel.h"

#include <QPixmap>

class SimletPanel : public ScenarioPanel {
    Q_OBJECT
public:
    SimletPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;
    QScrollBar* wheelBar(const QWidget* frame) const override;
    QWidget* textFrame() const override;

    // The operations by their own names.
    void LoadSimletQuestion();
    void ShowSimletInstructions();
    // Shows the exhibit named by the main row inside Framsimactx, fitted with its
    // proportions; nothing for "NA" or a picture that cannot be read.
    void cmdsimuexhibit_Click();
    void VScsiminst_Change(int value);
    void HScrsimletinst_Change(int value);
    void VScsimexhibit_Change(int value);

    // The fixed instructions under the task.
    static QString instructions();
    const QString& exhibitPath() const { return m_exhibit; }

    QFrame* framsiminst = nullptr;
    QWidget* instructionView = nullptr;  // clips the scrolled texts inside the frame's border
    QLabel* lblsiminstr1 = nullptr;
    QLabel* lblsiminstr0 = nullptr;
    QLabel* lblsimletquestion = nullptr;
    QLabel* lblsimexpln = nullptr;
    QScrollBar* VScsiminst = nullptr;
    QScrollBar* HScrsimletinst = nullptr;
    QFrame* Framsimactx = nullptr;
    QWidget* exhibitView = nullptr;  // clips the scrolled button and picture inside the frame's border
    QPushButton* cmdsimuexhibit = nullptr;
    QLabel* picsimexhibit = nullptr;
    QScrollBar* VScsimexhibit = nullptr;  // shown where the frame is lower than its button and picture

protected:
    void layoutUpperArea() override;
    void fontUpperArea() override;
    void disableMainTexts() override;
    int firstRowGap() const override { return 100; }
    QList<QFrame*> upperFrames() const override { return {framsiminst, Framsimactx}; }
    int upperDesignHeight() const override;
    int leastUpperHeight() const override;

private:
    void placeInstructions(int value);
    void layoutExhibit();
    void placeExhibit(int value);

    QString m_qname;
    QString m_exhibit = QStringLiteral("NA");
    QPixmap m_exhibitPicture;
};
