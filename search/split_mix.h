#pragma once

#include <cstdint>

namespace search {

// splitmix64: the next of a well-mixed sequence of 64-bit values from one state. Seeds
// the Zobrist keys and turns one seed into many.
inline std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace search
