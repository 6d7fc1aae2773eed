/*
 * Holds one lazily created Mersenne Twister, which seed() reseeds in place.
 */
#include "randomgen.h"

namespace RandomGen {

std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

void seed(std::uint32_t value) { generator().seed(value); }

}  // namespace RandomGen
