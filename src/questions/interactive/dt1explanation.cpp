/*
 * Opens the explanation of a question from the picture drag-and-drop window and keeps, in one
 * function-local static, which explanation kind is open. show() sets it just before the modal call
 * and clears it once that call returns. closeIfOpen() clears it before closing, so isOpen() is
 * false from then on.
 */
#include "dt1explanation.h"

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/childwindows.h"

#include <optional>

namespace Dt1Explanation {
namespace {
std::optional<ChildWindows::Kind>& shown() {
    static std::optional<ChildWindows::Kind> kind;
    return kind;
}
}  // namespace

void show(const ChildWindows::Opening& opening) {
    const int qid = opening.qid;
    const QVariant expln = Db::scalar(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {qid});
    const QString page = ExamData::htmlExplanationPath(qid);
    // The page is chosen only when Expln is exactly "NA" and the page path is neither empty nor
    // "NA"; any other Expln gives the text window.
    const bool onlyPage = expln.toString() == QLatin1String("NA") && !page.isEmpty() && page != QLatin1String("NA");
    const ChildWindows::Kind kind = onlyPage ? ChildWindows::Kind::ExplanationHtml : ChildWindows::Kind::ExplanationText;
    shown() = kind;
    ChildWindows::showFromChild(kind, opening);
    shown().reset();
}

void closeIfOpen() {
    if (const auto kind = shown()) {
        shown().reset();
        ChildWindows::closeAtTimeOut(*kind);
    }
}

bool isOpen() { return shown().has_value(); }

}  // namespace Dt1Explanation
