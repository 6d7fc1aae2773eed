// A saved transcript read back and checked against a question's expected commands.

#include "fuzzsupport.h"

#include "db/database.h"
#include "questions/scenario/simrules.h"

#include <QFile>

namespace {
// The fixture holds one SIM question, 57, in one category, with four expected commands for R1: two
// carry values for their placeholders, one carries a response, and Exp_Conf is 'NA'.
const char* kFixture = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (57, 'Configure R1', 'SIM', 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 57);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (57, 'Configure R1', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName) VALUES (57, 1, 'enable', '>', 'R1');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1, CmdVal2)
  VALUES (57, 2, 'ip route <net> <mask> 10.0.0.2', '(config)#', 'R1', '192.168.2.0', '255.255.255.0');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1) VALUES (57, 3, 'hostname <name>', '(config)#', 'R1', 'Edge');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, Response)
  VALUES (57, 4, 'show running-config', '#', 'R1', 'Building configuration...');
)";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::ensureDatabase(kFixture);
    {
        // The fuzz bytes become the result file named 5701, at the path SimRules::resultPath
        // gives. The inner block closes the file, so the bytes are written out before
        // checkCommands reads them.
        QFile f(SimRules::resultPath(QStringLiteral("5701")));
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Every command's CmdTyped is cleared, so that the previous input's run leaves nothing behind
    // in the shared database. Question 57 then points at the file just written. If either update
    // fails, the input is skipped.
    if (!Db::exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0")) ||
        !Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '5701' WHERE Qid = 57")))
        return 0;
    // The check, verdict and transcript are all run, and their results are dropped: an input only
    // fails by crashing or aborting inside these calls.
    SimRules::checkCommands(57);
    (void)SimRules::verdict(57);
    (void)SimRules::storedTranscript(57);
    return 0;
}
