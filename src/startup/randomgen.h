#pragma once
// The program's one random generator: every shuffle (question order, option order,
// the tiles of the drag kinds) draws from it, so a test that seeds it gets the
// same orders every run.

#include <cstdint>
#include <random>

namespace RandomGen {

// Seeded from the system on first use unless seed() came first.
std::mt19937& generator();

void seed(std::uint32_t value);

}  // namespace RandomGen
