#pragma once
// Ports of list entries and mappings, by number or by the name a router gives them.

#include <QString>

namespace SimConsole {

// The number of a port given by number or by name ("www" is 80); -1 for neither.
int portNumber(const QString& word);
// The name a port number is shown by, or empty when it has none.
QString portName(int number);

}  // namespace SimConsole
