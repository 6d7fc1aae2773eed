#pragma once

#include <QString>

namespace SimConsole {

// The idle text of a console nobody started (also what an untouched transcript holds).
inline const QString kIdleText = QStringLiteral("Press \"Enter\" to start");

}  // namespace SimConsole
