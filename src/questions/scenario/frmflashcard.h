#pragma once
// The text explanation window: the question's explanation, read-only, with the
// remaining exam time when the exam window opened it.

#include "startup/module1.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class frmFlashCard : public QDialog {
    Q_OBJECT
public:
    // Loads the explanation of question qid; in a read-only mode (review after grading,
    // a saved result) titled "Explanation", without the clock.
    explicit frmFlashCard(int qid, bool readOnly = false);

    // Closes the window; the exam clock calls it at time-out.
    void cmdClose_Click();
    // Writes the remaining time "hh:mm:ss" into the time label.
    void setRemainingTime(const QString& hhmmss);

    QTextEdit* txtFlash = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblTime = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void Form_Resize();
};
