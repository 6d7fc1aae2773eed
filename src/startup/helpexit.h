#pragma once
// The Help commands and the Exit command shared by the main windows.

#include <QString>

namespace HelpExit {

inline const QString kDisclaimerTopic = QStringLiteral("software_license_agreement.htm");

// The compiled help file: the program folder followed by "/help/Lodrane.chm".
QString HelpFilePath();

// Opens one topic of a help file; any failure is ignored. True when shown.
bool ShowHelpTopic(const QString& helpFile, const QString& topic);

// Help > Contents: makes the help file the program's help file, then F1.
void mnuCont_Click();
// Help > Disclaimer: the licence topic, then F1.
void mnuDisc_Click();

// The launcher started on exit: the part of the program folder up to and
// including "Quellmark/" (case-sensitive) followed by "Oxa"; empty when the
// program folder does not lie below such a folder.
QString LauncherCommand(const QString& programFolder);

// Starts the launcher when there is one, then ends the process at once:
// no window's close handling runs and nothing is saved.
void ExitProgram();

}  // namespace HelpExit
