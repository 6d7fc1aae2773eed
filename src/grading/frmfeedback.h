#pragma once
// The feedback form: a short message about the shown question, posted to the
// product's feedback page. It belongs to no other window, so the end of the exam
// under it leaves it open.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Feedback {
class Poster;
}

class frmfeedback : public QDialog {
    Q_OBJECT
public:
    // The form about question qid of the exam named.
    frmfeedback(int qid, const QString& examName);
    ~frmfeedback() override;

    // Installs the form as the exam window's feedback window.
    static void install();

    static constexpr int kMessageLimit = 1000;

    void cmdsend_Click();
    bool sending() const;

    // How long a send may take; tests shorten it.
    int timeLimitMs;

    QLineEdit* txtfromaddr = nullptr;
    QLineEdit* txttoaddr = nullptr;
    QLineEdit* txtsubject = nullptr;
    QPlainTextEdit* txtmessage = nullptr;
    QPushButton* cmdsend = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void keepMessageLimit();
    void sent(bool ok, const QString& reply);
    void unloadForm();

    Feedback::Poster* m_poster = nullptr;
    bool m_limiting = false;
};
