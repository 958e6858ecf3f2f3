#pragma once

#include "board.h"
#include "strength.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a game of a person against the computer ended, from the person's side.
enum class GameOutcome { Won, Lost, Drawn, Unfinished };

// The players' statistics: for each strength of the computer (1 to 4) and each side the
// person played (1 crosses, 2 noughts), how many games the person won, lost, drew and left
// unfinished. Only games of one person against the computer are counted; which games those
// are is the game flow's business.
//
// The statistics file holds them as text, version 1, ASCII, each line ended by "\n":
//
//     stavorin statistics 1
//     1 X 3 5 0 1
//     1 0 0 2 0 0
//     ...
//     4 0 0 0 0 0
//
// The first line names the format and its version. Eight lines follow, one for each
// strength and side in this order (1 X, 1 0, 2 X, ... 4 0): the strength, the side ("X"
// crosses, "0" noughts), then the games won, lost, drawn and unfinished, single spaces
// between. A count is written in decimal without sign or leading zeros, from 0 to
// MaxCount. Nothing follows the last line.
class GameStatistics {
public:
    static constexpr int Levels = static_cast<int>(std::size(EveryStrength));
    static constexpr int Sides = static_cast<int>(std::size(BothSides));
    static constexpr int Outcomes = 4;
    static constexpr std::uint32_t MaxCount = 999'999'999;
    // The longest file of the format: every count at MaxCount.
    static constexpr std::size_t MaxFileSize = 22 + Levels * Sides * (4 + Outcomes * 10);

    // Where the counts of a strength and side come among the file's lines and the
    // statistics dialog's rows, 0 to Levels * Sides - 1 (strengths in turn, crosses first).
    static constexpr int LineOf(Strength level, Side side) {
        return (level.Number() - MinLevel) * Sides + SideIndex(side);
    }

    // The count of one strength, side and outcome.
    std::uint32_t Get(Strength level, Side side, GameOutcome outcome) const;
    // The count of an outcome over every strength and side.
    std::uint32_t Total(GameOutcome outcome) const;
    // One game more; a count at MaxCount stays there.
    void Add(Strength level, Side side, GameOutcome outcome);
    void Clear();

    // The text of the file.
    std::string Encode() const;
    // The statistics the text holds, or nothing when it is not exactly the format above
    // (any other byte, line, order, count or version).
    static std::optional<GameStatistics> Decode(std::string_view text);

    bool operator==(const GameStatistics&) const = default;

private:
    static std::size_t IndexOf(Strength level, Side side, GameOutcome outcome);

    std::array<std::uint32_t, Levels * Sides * Outcomes> Counts{};
};
