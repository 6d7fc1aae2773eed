#pragma once
// The router-simulation kind's lines in the bank source (see kinds/simulation.cpp).

#include "bankformat.h"

namespace Bank::Simulation {

struct Step {
    QString device, prompt, command, response;
    QStringList values;
    QString where;
};

// The steps of a question in the order written; malformed lines are reported.
QVector<Step> steps(const Question& q, QStringList* errors);
// The value of a kind line, or fallback.
QString value(const Question& q, const QString& key, const QString& fallback);

KindFormat format();

}  // namespace Bank::Simulation
