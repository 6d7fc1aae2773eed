#pragma once
// Interface names of the router console: a type (by any prefix of its name) and a
// number, e.g. "g0/0" for GigabitEthernet0/0 or "lo1" for Loopback1.

#include <QString>
#include <QStringList>

namespace SimConsole::InterfaceNames {

// The full name ("GigabitEthernet0/0.10"), or empty when the word names no interface.
QString canonical(const QString& word);
// The short form the tables show ("Gi0/0.10").
QString shortName(const QString& full);
// The type part of a full name ("GigabitEthernet").
QString typeOf(const QString& full);
// Whether a full name is of a type (typeOf(full) == type), without building the type.
bool hasType(const QString& full, QLatin1String type);
// True for a subinterface ("GigabitEthernet0/0.10").
bool isSubinterface(const QString& full);
// The physical interface of a subinterface (itself otherwise).
QString parentOf(const QString& full);
// The interfaces of a range as "interface range" takes it: items apart by commas,
// each an interface or one with a last number run up to another ("fa0/1 - 5",
// "g0/1-2"), blanks anywhere. Full names in order, each once; empty when malformed.
QStringList expandRange(const QString& text);

}  // namespace SimConsole::InterfaceNames
