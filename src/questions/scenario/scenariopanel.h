#pragma once
// What the testlet and simlet panels share: the sub-question area below their main
// text, with the numbered sub-question buttons, the text of the shown sub-question,
// its option buttons or check boxes, and the scroll bar of the area. Each kind adds
// its upper area (testlet scenario, simlet instructions and exhibit) and the names
// of its controls.

#include "exam/questionpanel.h"
#include "questions/scenario/scenariorules.h"

#include <QColor>
#include <QList>
#include <QVector>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class ScenarioPanel : public QuestionPanel {
    Q_OBJECT
public:
    using Scenario = ScenarioRules::Scenario;
    ScenarioPanel(PanelHost& host, const QString& code, Scenario scenario);

    bool save(int qid) override;
    void reset() override;
    void showAnswerOn() override;
    void showAnswerOff() override;
    void clear() override;
    void font() override;
    void relayout() override;
    void hidePanels() override;
    QScrollBar* wheelBar(const QWidget* frame) const override;

    // The shown sub-question.
    int subQuestionId() const { return m_subQid; }

    // The sub-question area, named by each kind.
    QFrame* subFrame = nullptr;          // fratestletqus / framsimletqus
    // Holds the area's scrolled content and clips it: nothing of it shows outside this
    // rectangle, which runs beside the area's scroll bar from the bar's top down.
    QWidget* subView = nullptr;
    QLabel* subHeading = nullptr;        // txttestletqus / txtsimletqus
    QPushButton* subButtons[ScenarioRules::kMaxSubQuestions + 1] = {};  // 0: hidden template
    QLabel* subText = nullptr;           // lbltestletsubqus0 / lblsimletqus0
    QLabel* answerTemplate = nullptr;    // lbltestltans0 / lblsimltans0
    QRadioButton* optionTemplate = nullptr;
    QCheckBox* checkTemplate = nullptr;
    QScrollBar* subBar = nullptr;        // VSctestletsubqus / VScsimletqus

    // Run-time answer rows of the shown sub-question (element i - 1 is row i).
    QVector<QAbstractButton*> answerButtons;
    QVector<QLabel*> answerLabels;
    QList<int> answerIds;  // AnsId of each row

    static const QColor kCorrect;   // light green
    static const QColor kWrong;     // light red
    static const QColor kCurrent;   // green: the shown sub-question's button
    static const QColor kInUse;     // white: the other buttons in use
    static const QColor kNotInUse;  // grey: disabled buttons

protected:
    struct SubAreaNames {
        const char* frame;
        const char* heading;
        const char* button;          // "<name>%1", 0 to 4
        const char* text;
        const char* answerLabel;     // "<name>%1", 0 = template
        const char* option;          // "<name>%1"
        const char* check;           // "<name>%1"
        const char* bar;
    };
    void buildSubArea(QWidget* central, const SubAreaNames& names);

    Scenario scenario() const { return m_scenario; }
    QFont sizedFont(const QWidget* w) const;  // the control's face at the text size

    // Each kind's upper area.
    virtual void layoutUpperArea() = 0;
    virtual void fontUpperArea() = 0;
    virtual void disableMainTexts() = 0;
    // The explanation when it stands in the sub-question area (testlet, read-only).
    virtual QLabel* subAreaExplanation() const { return nullptr; }
    // Gap between the sub-question text and the first answer row, in twips.
    virtual int firstRowGap() const = 0;
    // The frames of the kind's upper area, side by side above the sub-question area,
    // and their designed height in twips: they share the height down to the area's foot.
    virtual QList<QFrame*> upperFrames() const = 0;
    virtual int upperDesignHeight() const = 0;
    // The least height (pixels) the upper frames keep when the sub-question area grows:
    // what still shows a line of their text and their controls whole.
    virtual int leastUpperHeight() const = 0;
    // The height the two areas share, and the upper frames' part of it as designed.
    int sharedHeight() const;
    int designedUpperHeight() const;
    // Given the height the sub-question area needs (pixels, from its frame's top), gives
    // it more room from the upper area; true when the area's frame changed size.
    bool growSubArea(int needed);

    // Steps of both kinds, named by each kind's own operations.
    void loadSubQuestions(int count);     // rows read, first shown, buttons set
    void showSubQuestion();               // the sub-question text and its place
    void loadAnswers();                   // options built, ticks restored, marked in the read-only modes
    void markCorrectAnswers();
    void unloadAnswers();
    void clearPanel();                    // buttons grey and disabled, rows unloaded
    void disableAnswers();
    bool saveAnswers(int qid);
    void resetAnswers();
    void showAnswer();
    void clearAnswers();
    void setSubFont();
    void layoutSubArea();                 // sizes, places and sets the scroll range
    void setSubScrollMax();
    void placeSubArea(int value);         // the Change handler of the area's bar
    void colourButtons(int current, int count);
    void switchSubQuestion(int k);        // a sub-question button
    void layoutPanel();                   // the kind's full re-layout

    static void setButtonColour(QPushButton* b, const QColor& colour);
    void colourLabel(int row, const QColor& colour);
    void untickShown();
    // Unticks a button from code; an exclusive option button cannot be cleared otherwise.
    static void untick(QAbstractButton* b);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Wheel turns over a scroll bar go on to the window, which moves the bar by one step.
    void passWheelOn(QScrollBar* bar);
    // A wrapping label of plain text in the panels' "Book Antiqua" 11.25, text at the top.
    static QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, QRect r);
    // A panel scroll bar: range 0..0, the given steps, hidden, its wheel turns passed on.
    QScrollBar* panelBar(QWidget* parent, const char* name, Qt::Orientation o, QRect r, int single, int page);

    int m_qid = 0;  // the question shown
    QList<ScenarioRules::SubQuestion> m_rows;
    int m_subQid = 0;
    QString m_subName;
    QString m_subType;
    int m_noOfQus = 0;

private:
    Scenario m_scenario;
};

namespace ScenarioLayout {
// The scrolled areas show their content from this far below their frame's top (in
// twips), where their scroll bars begin; content tops inside a view are counted from there.
inline constexpr int kViewTop = 120;
// The upper areas' views end this far above their frame's bottom (twips).
inline constexpr int kViewFoot = 60;
int bottom(const QWidget* w);
// Places an area's view from top to bottom (pixels) between left and the vertical
// bar, and stretches the bar over the same height.
void fitView(QWidget* view, QScrollBar* bar, int left, int top, int bottom);
// A plain widget that clips the scrolled content of its frame.
QWidget* makeView(QWidget* frame, const QString& name);
// A scroll range held to what 16 bits can express, never below 0.
int range16(qint64 twips);
}  // namespace ScenarioLayout
