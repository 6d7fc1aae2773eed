#pragma once
// The HTML explanation window: the question's explanation page, shown from its
// file below the program folder so that its pictures and links resolve.

#include "startup/module1.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;

class frmhtmlflashcard : public QDialog {
    Q_OBJECT
public:
    // Loads the page of question qid.
    explicit frmhtmlflashcard(int qid);

    // Closes the window; the exam clock calls it at time-out.
    void cmdClose_Click();

    QTextBrowser* WebBrowser1 = nullptr;
    QPushButton* cmdclose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
};
