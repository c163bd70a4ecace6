#pragma once
// The seed of a test's random choices: ORVANDY_TEST_SEED=N repeats an earlier
// run, else a new one, printed so that a failure can be repeated.

#include <cstdio>
#include <cstdlib>
#include <random>

namespace testing_support {

inline unsigned seedOfRun() {
    unsigned seed = 0;
    if (const char* given = std::getenv("ORVANDY_TEST_SEED"); given && *given)
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    else
        seed = std::random_device{}();
    std::printf("seed %u (ORVANDY_TEST_SEED=%u repeats this run)\n", seed, seed);
    std::fflush(stdout);
    return seed;
}

} // namespace testing_support
