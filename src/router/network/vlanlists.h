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
// A list written right but for a number outside 1-4094 ("vlan 4095"): the router's
// message naming the character after that number; empty for any other text.
QString vlanListRangeError(const QString& text);
// The VLANs every switch has and keeps: 1 and 1002-1005.
inline bool isDefaultVlan(int id) { return id == 1 || (id >= 1002 && id <= 1005); }

}  // namespace SimConsole
