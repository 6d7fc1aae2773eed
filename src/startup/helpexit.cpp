/*
 * Help and Exit commands for the main windows. The help file's path is built from the program
 * folder. Contents makes that file the program's help file and sends F1, and Disclaimer opens the
 * licence topic directly. Exit starts a launcher found from the program folder, then ends the
 * process.
 */
#include "helpexit.h"

#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/process.h"

namespace HelpExit {

QString HelpFilePath() { return Platform::programFolder() + QStringLiteral("/help/Lodrane.chm"); }

bool ShowHelpTopic(const QString& helpFile, const QString& topic) {
    return Platform::showHelpTopic(helpFile, topic);
}

void mnuCont_Click() {
    Platform::setApplicationHelpFile(HelpFilePath());
    Platform::sendF1();
}

void mnuDisc_Click() {
    // F1 lands on the help window when the topic opened, where it does nothing more.
    if (!ShowHelpTopic(HelpFilePath(), kDisclaimerTopic)) Platform::sendF1();
}

QString LauncherCommand(const QString& programFolder) {
    static const QString marker = QStringLiteral("Quellmark/");
    const QString path = Platform::toNativeSeparators(programFolder);
    // Only the first match counts, so a folder holding two such parts is cut at the outer one.
    const qsizetype pos = path.indexOf(marker, 0, Qt::CaseSensitive);
    if (pos < 0) return {};
    return path.left(pos) + marker + QStringLiteral("Oxa");
}

// The launcher is started first because nothing after endProcess runs.
void ExitProgram() {
    const QString launcher = LauncherCommand(Platform::programFolder());
    if (!launcher.isEmpty()) Platform::startDetached(launcher);
    Platform::endProcess(0);
}

}  // namespace HelpExit
