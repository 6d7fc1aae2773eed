#pragma once
// The testlet ("TL") in the exam window: the scenario text with its picture above,
// the sub-questions below.

#include "questions/scenario/scenariopanel.h"

#include <QPixmap>

class TestletPanel : public ScenarioPanel {
    Q_OBJECT
public:
    TestletPanel(PanelHost& host, const QString& code);

    void buildControls(QWidget* central) override;
    void display(int qid) override;
    void hidePanels() override;
    void zeroScrollBars(bool forReview, bool showAnswerWasOn) override;
    QScrollBar* wheelBar(const QWidget* frame) const override;
    QWidget* textFrame() const override;
    QList<QWidget*> tooltipFrames() const override;

    // The operations by their own names.
    void LoadTestletQuestion();
    void LoadTestletScenario();
    void ShowScenarioScrollBars();
    void VScTestletQus_Change(int value);
    void HScTestletQus_Change(int value);

    // The fixed introduction before the scenario.
    static QString introduction(int count, bool readOnly);
    bool hasPicture() const { return m_hasPicture; }

    QFrame* frascnario = nullptr;
    QWidget* scenarioView = nullptr;  // clips the scrolled scenario, beside its bar
    QLabel* lblscqu0 = nullptr;
    QLabel* lblscqu1_0 = nullptr;
    QLabel* picscqus = nullptr;
    QScrollBar* VScTestletQus = nullptr;
    QScrollBar* HScTestletQus = nullptr;
    QLabel* lbltestletexpln = nullptr;

protected:
    void layoutUpperArea() override;
    void fontUpperArea() override;
    void disableMainTexts() override;
    QLabel* subAreaExplanation() const override;
    int firstRowGap() const override { return 200; }  // 100 below the answer template, itself 100 below the text
    QList<QFrame*> upperFrames() const override { return {frascnario}; }
    int upperDesignHeight() const override;
    int leastUpperHeight() const override;

private:
    void placeScenario(int value);
    int pictureLeft() const;
    // The picture reaches beyond the view's right edge: the sideways bar is shown.
    bool pictureWide() const;

    bool m_hasPicture = false;
    QPixmap m_picture;
};
