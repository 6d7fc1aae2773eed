#pragma once
// The three kinds of message box the program shows. Tests answer them through
// the seam instead of a real dialog.

#include <QString>
#include <functional>

namespace MsgBox {

enum class Kind { Information, Question, Plain };

struct Shown {
    Kind kind;
    QString text;
    QString title;
};

// Program title shown when a message has no title of its own.
inline const QString kProgramTitle = QStringLiteral("LodraneSuite");

void information(const QString& text, const QString& title = {});
// Yes/No question, without an icon; true when the answer is Yes.
bool question(const QString& text, const QString& title = {});
void plain(const QString& text, const QString& title = {});

// Closes every box still waiting for an answer, as its No (a question) or OK: for
// an event that makes the questions moot, such as the end of the exam.
void closeAll();
// The boxes now waiting for an answer.
int openCount();

// Test seam: while a handler is set no dialog is shown; the handler sees each
// message and gives the answer to a question (its result is ignored otherwise).
using Handler = std::function<bool(const Shown&)>;
void setHandler(Handler handler);

// The real dialogs live with the windows: installDialogs (called at start-up) makes
// them the presenter; without one, a message without a handler shows nothing.
void setPresenter(Handler presenter);
void installDialogs();

}  // namespace MsgBox
