#pragma once
// One question kind in the exam window: its controls, its state and its steps,
// behind one interface. The exam window makes one panel per registered type code
// while it builds its own controls and walks them; it never names a kind's controls.

#include "exam/childwindows.h"
#include "exam/panelhost.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QScrollBar;
class QWidget;

class QuestionPanel : public QObject {
    Q_OBJECT
public:
    QuestionPanel(PanelHost& host, const QString& code);
    ~QuestionPanel() override;

    const QString& code() const { return m_code; }

    // Builds the kind's design controls, hidden, inside the window's central widget.
    // Runs while the window builds its own, before its first relayout, so the
    // relayout scales them with the rest.
    virtual void buildControls(QWidget* central);

    // True for the kinds whose question text stands in the window's question frame.
    virtual bool usesQuestionFrame() const { return false; }

    // The steps of a shown question of this kind. display shows question qid with its
    // stored answer, after the question header; save stores what the controls hold
    // for it when it is left (false = refused, reported). The later steps work on
    // the question display showed.
    virtual void display([[maybe_unused]] int qid) {}
    [[nodiscard]] virtual bool save([[maybe_unused]] int qid) { return true; }
    virtual void reset() {}                   // Reset answered Yes
    virtual void showAnswerOn() {}
    virtual void showAnswerOff() {}
    virtual void clear() {}                   // run-time controls removed before another question
    virtual void font() {}                    // the text size changed
    virtual void relayout() {}                // the window was resized
    virtual void reviewMark() {}              // read-only modes: the answers marked

    // The answer controls (option buttons, check boxes) the shown question has.
    virtual int answerControls() const { return 0; }

    // Steps every question display and move needs of every kind, shown or not.
    virtual void hidePanels() {}              // before any question is shown
    // Scroll bars back to 0 on Next and Previous (forReview false) or Review (true);
    // showAnswerWasOn: Show Answer has just been switched off without its "off" step.
    virtual void zeroScrollBars(bool forReview, bool showAnswerWasOn);

    // The scroll bar the wheel moves over the given frame while this kind is shown.
    virtual QScrollBar* wheelBar(const QWidget* frame) const;
    // The kind's own frame that holds the question's text (none for the kinds whose
    // text stands in the window's question frame): the wheel over the window's bands
    // scrolls it as the wheel over the text does.
    virtual QWidget* textFrame() const { return nullptr; }
    // Frames whose mouse move hides the Review tooltip.
    virtual QList<QWidget*> tooltipFrames() const { return {}; }

    // The window of its own a kind is answered in. While such a question is shown
    // the window's Simulator button opens it, under the caption given (empty: the
    // button's own), and the answer belongs to that window: Show Answer, Reset and
    // Flash Card rest.
    struct OwnWindow {
        ChildWindows::Kind kind;
        QString caption;
    };
    virtual std::optional<OwnWindow> ownWindow() const { return std::nullopt; }

protected:
    // This kind's question is the one shown.
    bool shown() const { return host.shownType() == m_code; }

    // A bar over a view whose foot is viewBottom (pixels): it ranges over the content
    // reaching down to contentBottom (pixels, laid out at scroll 0), plus extraTwips,
    // so that at its end the last line stands whole above the foot; hidden (at 0)
    // when all of it fits.
    static void fitBar(QScrollBar* bar, int contentBottom, int viewBottom, int extraTwips = 0);
    // The same for the kinds in the window's question frame and its bar.
    void fitQuestionBar(int contentBottom, int extraTwips = 0);

public:
    // At a bar's end the last line stands this far (twips) above the foot of its view.
    static constexpr int kFootGap = 60;

protected:

    PanelHost& host;

private:
    QString m_code;
};

namespace QuestionPanels {

using Factory = std::function<std::unique_ptr<QuestionPanel>(PanelHost&, const QString& code)>;

// Registers (or replaces) the panel of a type code; windows built afterwards get it.
// The program registers its kinds at start-up; tests may add stand-ins.
void add(const QString& code, Factory factory);
void remove(const QString& code);

// Every registered code with its factory, in code order.
QList<QPair<QString, Factory>> all();

// Steps the kinds need when the exam times out, before anything closes (a drag
// under way ends without a drop); run in the order added.
void addTimeOutStep(std::function<void()> step);
void runTimeOutSteps();

}  // namespace QuestionPanels
