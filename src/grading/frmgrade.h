#pragma once
// The score report: what grading made of the exam when the window loaded, the
// review of the incorrect questions, printing, and the way back after the exam.

#include "grading/grading.h"
#include "startup/menubar.h"

#include <QDate>
#include <QMainWindow>
#include <QVariant>
#include <QTime>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
class QTextEdit;

class frmGrade : public QMainWindow {
    Q_OBJECT
public:
    // What a reopened result shows, as its summary row holds it.
    struct Values {
        int scoreObt = 0;
        int perObt = 0;
        int maxScore = 0;
        int passScore = 0;
        QString candidate;
        QString exam;
        QDate date;
        QTime time;
        QString savedAs;  // the name it was saved under
    };

    // Loading grades the exam (once per load). With saved values the window is the
    // saved-result view: it shows them in place of computed ones and writes nothing.
    explicit frmGrade(std::optional<Values> saved = std::nullopt);
    ~frmGrade() override;

    // Installs the exam window's hand-over to the report (ScoreReport::Open,
    // SetWindowState, Unload).
    static void install();

    // ---- Report values ------------------------------------------------------
    int mintScoreObt = 0;
    int mintPerObt = 0;
    int mintMaxScore = 0;
    int mintPassScore = 0;
    const QString& result() const { return mstrResult; }  // "Pass", "Fail", or empty without a configuration
    bool savedResultView() const { return m_savedView; }
    // The file name the result was saved as; empty until Save Results kept it.
    const QString& savedAs() const { return m_savedAs; }
    const Grading::Outcome& outcome() const { return m_outcome; }

    // Shows the stored result word: green "Pass", red "Fail", another word as it is.
    void showResultWord(const QString& word);
    // "0" normal, "1" minimised, "2" maximised; anything else normal.
    void applyWindowState(const QString& state);
    // The closing: exam mode off, the exam's windows gone, back to the login window
    // or the saved-results list, the report unloaded. Runs once.
    void Unload();
    bool closing() const { return m_closing; }

    // ---- Event handlers ------------------------------------------------------
    void cmdrevincor_Click();
    // The exam window read-only over the report, as the report's mode asks: the
    // incorrect questions after grading (Review Incorrect questions), every question of
    // a reopened result (Review Questions).
    void showExamReadOnly();
    void cmdPrint_Click();
    void cmdSave_Click();
    void mnuScreen_Click();


    // What Print puts on paper, in the window's pixels: the report with every
    // category row and without the buttons.
    QSize printSize() const;
    void paintReport(QPainter& painter);

    // ---- Controls --------------------------------------------------------------
    CommonMenuBar menu;
    QWidget* Picture1 = nullptr;
    QFrame* fraRes = nullptr;
    QLabel* lblExamName = nullptr;
    QLabel* lblExamName1 = nullptr;
    QLabel* lblcandname = nullptr;
    QLabel* lblCandName1 = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblDate1 = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblTime1 = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* lblResultDsip = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame3 = nullptr;
    QTextEdit* rtfScale = nullptr;
    QFrame* rtfPass = nullptr;
    QFrame* rtfFail = nullptr;
    QFrame* RichTextBox1 = nullptr;
    QLabel* lblMaxScore = nullptr;
    QLabel* lblPassScore = nullptr;
    QLabel* lblScoreObt = nullptr;
    QGroupBox* fraScore = nullptr;
    QTableWidget* msgReview = nullptr;
    QFrame* Frame5 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdrevincor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void GradeExam();
    void fillCategoryTable();
    void showScoreLabels();
    void showMarkerAndResult(const std::optional<Grading::Config>& config);
    void showScaleAndBar();
    void showHeader();
    void Form_Resize();
    void autoSizeLabels();
    QImage clientImage();

    Grading::Outcome m_outcome;
    QString mstrResult;
    QString m_savedAs;
    bool m_savedView = false;
    // Whose exam the report shows, and when it was taken.
    struct Header {
        QString candidate;
        QString exam;
        QVariant date;
        QVariant time;
    } m_header;
    bool m_closing = false;
    bool m_loading = true;
};
