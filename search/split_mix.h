#pragma once

#include <cstdint>

namespace search {

// splitmix64's finaliser: 64 bits whose every bit depends on every bit of z. Turns a key
// into the strength's noise.
constexpr std::uint64_t Mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// splitmix64: the next of a well-mixed sequence of 64-bit values from one state. Seeds
// the Zobrist keys and turns one seed into many.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    return Mix64(state += 0x9e3779b97f4a7c15ULL);
}

} // namespace search
