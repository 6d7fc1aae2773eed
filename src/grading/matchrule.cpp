/*
 * Judges a stored matching answer: each DragNDrop row of the question must select its own Index.
 */
#include "matchrule.h"

#include "db/database.h"

namespace MatchRule {

bool storedMatchingRight(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\", AnsSel FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo, \"Index\""),
                             {qid});
    bool any = false;
    while (q.next()) {
        any = true;
        if (q.value(0).isNull() || q.value(0).toInt() != q.value(1).toInt()) return false;
    }
    // A question with no rows is not right.
    return any;
}

}  // namespace MatchRule
