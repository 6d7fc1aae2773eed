#pragma once
#include "examsetup.h"
#include "startup/menubar.h"

#include <QMainWindow>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Learn-mode settings: the question source, shuffling and the duration.
class FrmSettings : public QMainWindow {
    Q_OBJECT
public:
    FrmSettings();

    void optAll_Click();
    void optBookMark_Click();
    void Optselectnoques_Click();
    void optCustom_Click();
    void cmdNext_Click();
    void cmdBack_Click();

    ExamSetup::SettingsSource selectedSource() const;

    int mintBankCount = 0;

    QGroupBox* fraOptions = nullptr;  // "Exam Options"
    QCheckBox* chkRandQuest = nullptr;
    QCheckBox* chkRandAns = nullptr;
    QLineEdit* txtMin = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optBookMark = nullptr;
    QRadioButton* Optselectnoques = nullptr;
    QLineEdit* txtQuestNum = nullptr;
    QLabel* lblAvailQuest = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QRadioButton* optCustom = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    CommonMenuBar menu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBoxesLocked(bool locked);
    // Runs a source's handler when a click makes it the selected source.
    void sourceClicked(ExamSetup::SettingsSource source, void (FrmSettings::*handler)());
    bool m_refocusing = false;
    // The source whose handler ran last; all questions is selected in the design.
    ExamSetup::SettingsSource m_source = ExamSetup::SettingsSource::All;
};
