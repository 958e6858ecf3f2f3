#include "board.h"
#include "computer_player.h"
#include "file_update.h"
#include "game_record.h"
#include "line_scan.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

// The saved-game file: 283 bytes, little-endian, no header.
//
//   0  256  board, row by row          272  1  a person plays crosses
// 256    4  move count                 273  1  a person plays noughts
// 260    1  first side                 274  3  undo, skip, hints allowed
// 261    3  copy: length, clock bits   277  2  last-move columns (crosses, noughts)
// 264    1  winning length             279  2  last-move rows
// 265    3  copy: clock, low 24 bits   281  2  crosses' hints, low 16 bits
// 268    4  clock
//
// The copies at 261 and 265 are written but never read.

namespace {

constexpr std::size_t FileSize = 283;
constexpr std::size_t MoveCountAt = SquareCount;
constexpr std::size_t FirstSideAt = 260;
constexpr std::size_t WinLengthAt = 264;
constexpr std::size_t ClockAt = 268;
constexpr std::size_t HumanPlaysAt = 272;
constexpr std::size_t AllowedAt = 274;
constexpr std::size_t MarkXAt = 277;
constexpr std::size_t MarkYAt = 279;
constexpr std::size_t HintsAt = 281;

using Image = std::array<unsigned char, FileSize>;

void PutLe(Image& image, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        image[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::uint32_t GetLe(const Image& image, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= std::uint32_t{image[at + i]} << (8 * i);
    }
    return value;
}

bool IsFlag(unsigned char b) {
    return b == 0 || b == 1;
}

} // namespace

bool TkvDat::Save(const std::string& fileName) const {
    if (fileName.empty()) {
        return false;
    }
    Image image{};
    std::memcpy(image.data(), Board, sizeof Board);
    const auto clock = static_cast<std::uint32_t>(Clock);
    PutLe(image, MoveCountAt, static_cast<std::uint32_t>(MoveCount), 4);
    // Three overlapping 4-byte copies, as the format has them.
    image[FirstSideAt] = static_cast<unsigned char>(FirstSide);
    image[FirstSideAt + 1] = static_cast<unsigned char>(WinLength);
    PutLe(image, FirstSideAt + 2, clock, 2);
    image[WinLengthAt] = static_cast<unsigned char>(WinLength);
    PutLe(image, WinLengthAt + 1, clock, 3);
    PutLe(image, ClockAt, clock, 4);
    image[HumanPlaysAt] = HumanPlays[0];
    image[HumanPlaysAt + 1] = HumanPlays[1];
    for (int i = 0; i < 3; ++i) {
        image[AllowedAt + i] = Allowed[i];
    }
    for (int i = 0; i < 2; ++i) {
        image[MarkXAt + i] = static_cast<unsigned char>(MarkX[i]);
        image[MarkYAt + i] = static_cast<unsigned char>(MarkY[i]);
    }
    PutLe(image, HintsAt, static_cast<std::uint32_t>(HintCount[0]), 2);

    // The old file stays until the new one is complete on the disk beside it.
    return ReplaceFile(fileName,
                       std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

bool TkvDat::Load(const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
    // One byte more than the format holds, to tell a longer file.
    std::string bytes;
    if (ReadWholeFile(fileName, bytes, FileSize + 1) != FileRead::Read ||
        bytes.size() != FileSize) {
        return false;
    }
    Image image;
    std::memcpy(image.data(), bytes.data(), FileSize);

    // Refuse anything Save could not have written, before the record is touched.
    for (int i = 0; i < SquareCount; ++i) {
        if (image[i] > Noughts) {
            return false;
        }
    }
    const auto moveCount = static_cast<std::int32_t>(GetLe(image, MoveCountAt, 4));
    const auto firstSide = static_cast<std::int8_t>(image[FirstSideAt]);
    const auto winLength = static_cast<std::int8_t>(image[WinLengthAt]);
    const auto clock = static_cast<std::int32_t>(GetLe(image, ClockAt, 4));
    if (moveCount < 0 || clock < 0 || (firstSide != 0 && firstSide != 1) ||
        !IsValidWinLength(winLength)) {
        return false;
    }
    for (std::size_t i = HumanPlaysAt; i < MarkXAt; ++i) {
        if (!IsFlag(image[i])) {
            return false;
        }
    }
    if (image[HumanPlaysAt] == 0 && image[HumanPlaysAt + 1] == 0) {
        return false;
    }
    for (const int side : {Crosses, Noughts}) {
        const auto x = static_cast<std::int8_t>(image[MarkXAt + SideIndex(side)]);
        const auto y = static_cast<std::int8_t>(image[MarkYAt + SideIndex(side)]);
        if (x == -1 && y == -1) {
            continue;
        }
        // A mark is the side's last move, so it lies on a stone of that side; anything
        // else would make an undo take the wrong stone.
        if (!IsInside(x, y) || image[SquareIndex(x, y)] != side) {
            return false;
        }
    }

    // Save is offered only while a game is undecided: a board that already holds a
    // winning line, or is full, would be a game that can never end.
    BoardCells board;
    std::memcpy(board, image.data(), sizeof board);
    Run run;
    if (FindWinner(board, winLength, run) != 0 || IsFull(board)) {
        return false;
    }

    std::memcpy(Board, board, sizeof Board);
    MoveCount = moveCount;
    FirstSide = firstSide;
    WinLength = winLength;
    Clock = clock;
    HumanPlays[0] = image[HumanPlaysAt];
    HumanPlays[1] = image[HumanPlaysAt + 1];
    for (int i = 0; i < 3; ++i) {
        Allowed[i] = image[AllowedAt + i];
    }
    for (int i = 0; i < 2; ++i) {
        MarkX[i] = static_cast<std::int8_t>(image[MarkXAt + i]);
        MarkY[i] = static_cast<std::int8_t>(image[MarkYAt + i]);
    }
    // Only the low 16 bits of the crosses' hints are kept; the noughts' start again.
    HintCount[0] = static_cast<std::int32_t>(GetLe(image, HintsAt, 2));
    HintCount[1] = 0;
    // The file keeps no moves: the list starts from the loaded position.
    StartHistory();
    return true;
}
