/*
 * Holds the game's shared Lrand48, created unseeded on first use.
 */
#include "random.h"

namespace engine {

Lrand48& gameRandom() {
    static Lrand48 generator;
    return generator;
}

} // namespace engine
