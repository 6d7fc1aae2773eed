#pragma once
// VLAN lists, as a trunk's allowed list and "vlan 30,40" write them.

#include <QString>
#include <QVector>
#include <optional>

namespace SimConsole {

// VLAN lists as a trunk's allowed list writes them: "10,20,30-32"; empty for none.
// A list that cannot be read gives nullopt.
std::optional<QVector<int>> parseVlanList(const QString& text);
QString vlanListText(const QVector<int>& vlans);

}  // namespace SimConsole
