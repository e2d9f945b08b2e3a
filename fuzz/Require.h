#pragma once
// What a fuzz target checks: a condition that must hold for every input, or
// the run ends here as a crash whose input libFuzzer keeps.

#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
