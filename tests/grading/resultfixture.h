#pragma once
// An exam with rows in every kind's answer tables, the files that go with it, and a
// dump of the answer state for comparing one exam with another.

#include "db/database.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace ResultFixture {

// Fourteen questions, one of each kind and two unusual ones (a question whose
// exam order differs from its QId order, an unanswered one). Every kind also holds
// rows that the file must not carry (hidden blanks and tiles, untyped commands).
inline const char* kAllKinds = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES
 (101, 'single', 'S', 1), (102, 'multiple', 'M', 1), (103, 'matching', 'D', 1), (104, 'text drag', 'DT', 1),
 (105, 'picture drag', 'DT1', 1), (106, 'matching labels', 'DT2', 1), (107, 'fill-in', 'F1', 1),
 (108, 'picture fill-in', 'F2', 1), (109, 'hotspot', 'HS', 1), (110, 'tree', 'TW', 1), (111, 'testlet', 'TL', 1),
 (112, 'simlet', 'SML', 1), (113, 'simulation', 'SIM', 1), (114, 'unanswered', 'S', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES
 (101, 1, 'a', 1), (101, 2, 'b', 0), (101, 3, 'c', 0), (101, 4, 'd', 0),
 (102, 1, 'a', 1), (102, 2, 'b', 0), (102, 3, 'c', 1), (114, 1, 'x', 1), (114, 2, 'y', 0);
INSERT INTO QuestIds ("Index", QId, Attempted, Incorrect, Bookmarked) VALUES
 (1, 102, 1, 0, 1), (2, 101, 1, 1, 0), (3, 103, 1, 0, 0), (4, 104, 1, 1, 0), (5, 105, 0, 0, 0), (6, 106, 1, 0, 0),
 (7, 107, 1, 1, 0), (8, 108, 1, 0, 0), (9, 109, 1, 0, 0), (10, 110, 1, 1, 0), (11, 111, 1, 0, 0), (12, 112, 1, 1, 0),
 (13, 113, 1, 0, 0), (14, 114, 0, 1, 0);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES
 (1, 2, 102), (2, 1, 102), (3, 3, 102), (4, 3, 101), (5, 1, 101), (6, 4, 101), (7, 2, 101), (8, 2, 114), (9, 1, 114);
INSERT INTO AnsSelected (QId, Answer) VALUES (102, 3), (102, 1), (101, 2);
INSERT INTO DragNDrop (QId, Question, Answer, "Index", AnsSrNo, AnsSel, AnsRand, AnsCor, Quesctlvisible, AnsCtlVisible) VALUES
 (103, 'q1', 'a1', 1, 1, 2, 3, 1, 1, 1), (103, 'q2', 'a2', 2, 2, 1, 1, 2, 1, 1), (103, 'q3', 'a3', 3, 3, 0, 2, 3, 1, 1),
 (106, 'q1', 'a1', 1, 1, 3, 2, 1, 1, 1), (106, 'q2', 'a2', 2, 2, 0, 3, 2, 1, 1), (106, 'q3', 'a3', 3, 3, 0, 1, 3, 1, 0);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsSel, AnsRnd, dispcoranssrno, AnsCtlVisible) VALUES
 (104, 1, 'RIP', 2, 2, 2, 1), (104, 2, 'OSPF', 1, 1, 1, 1), (104, 3, 'slot', 0, 0, 0, 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel, AnsRnd) VALUES
 (105, 1, 'Router', 1, 1, 0, 2), (105, 2, 'Switch', 1, 2, 0, 1), (105, 3, 'place', 0, 0, 0, 0);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsSel, AnsCtlVisible) VALUES
 (107, 1, '10:30', '10:30', 1), (107, 2, 'OSPF', ' OSPF ', 1), (107, 3, 'x', NULL, 1), (107, 4, 'hidden', NULL, 0);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, AnsSel, CtlVisible) VALUES
 (108, 1, '2001:db8::1', '2001:db8::1', 1), (108, 2, 'eth0', 'e0' || char(13) || char(10) || 'x', 1);
INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) VALUES
 ('imgMarker', 'Image', 1200.5, 300, 240, 240, 109, 'Imageicon.jpg', 1);
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (110, 1, 'Layers', 0), (110, 2, 'Network', 1), (110, 3, 'Link', 1);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (110, 4, 'IP', 2), (110, 5, 'ARP', 3);
INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (110, 2, 5), (110, 3, 4);
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (111, 'scenario', 2, 'NA');
INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (1, 'first', 'S', 111, 1), (2, 'second', 'S', 111, 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, AnsSel, CorrectAns) VALUES
 (111, 2, 2, 'd', 2, 0), (111, 1, 1, 'a', 1, 1), (111, 1, 2, 'b', 0, 0), (111, 2, 1, 'c', 0, 1);
INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (112, 'task', 1, NULL);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (112, 1, 'only', 'S', 0);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, AnsSel, CorrectAns) VALUES (112, 1, 1, 'a', 0, 1), (112, 1, 2, 'b', 2, 0);
INSERT INTO Simulator_commands (QId, "Index", Command, CmdTyped) VALUES (113, 1, 'enable', 0), (113, 2, 'conf t', 1), (113, 3, 'hostname R1', 1);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (113, 'sim', 'NA', NULL);
)";

inline QString dataPath(const QString& name) { return QStringLiteral(RESULT_TEST_DATA "/") + name; }

inline QByteArray readData(const QString& name) {
    QFile f(dataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString dumpQuery(const QString& sql) {
    QStringList rows;
    QSqlQuery q = Db::select(sql);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) cells << (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}

// Everything a saved result carries, and the per-exam state it resets, in fixed order.
// The exam order of the choice options is compared by position, not by AnsIds."Index".
inline QString dumpAnswers() {
    static const char* const reads[] = {
        "SELECT \"Index\", QId, Attempted, Incorrect FROM QuestIds ORDER BY \"Index\"",
        "SELECT Qid, AnsId FROM AnsIds ORDER BY \"Index\"",
        "SELECT QId, Answer FROM AnsSelected ORDER BY rowid",
        "SELECT QId, \"Index\", AnsSrNo, AnsSel, AnsRand FROM DragNDrop ORDER BY QId, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel, AnsRnd FROM dragdroptype ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel, AnsRnd FROM DragDropType1 ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, quote(AnsSel) FROM FillNBlankType1 ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, quote(AnsSel) FROM FillNBlankType2 ORDER BY QID, AnsSrNo",
        "SELECT QID, CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord ORDER BY QID",
        "SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY rowid",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY Qid, SubQid, AnsId",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY Qid, SubQid, AnsId",
        "SELECT QId, \"Index\", CmdTyped FROM Simulator_commands ORDER BY QId, \"Index\"",
    };
    QStringList parts;
    for (const char* r : reads) parts << dumpQuery(QString::fromLatin1(r));
    return parts.join(QStringLiteral("\n--\n"));
}

}  // namespace ResultFixture
