/*
 * These tests follow a game's options between a TkvDat game record, the OptionsTransfer record a
 * dialog fills, and the settings file brelk.ini. Each test makes its game, connects it to the
 * settings file through UseSettingsFile, makes one or more transfers, and then compares the result
 * code, the options as text and the bytes on disk. Where a transfer has to be refused, a Snapshot
 * taken beforehand shows that the game was left alone. The last tests check the scoreline texts,
 * for which PlayWonGame loads a hand-made saved game one stone short of a win and plays that
 * stone.
 */
#include "faulty_calls.h"
#include "game_fixture.h"
#include "option_transfer.h"
#include "settings_text.h"
#include "temp_folder.h"
#include "texts_cp1251.h"
#include "tkv_ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings file lies in the current folder: each test runs in a fresh one.
class OptionTransfer : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder because members are built in this order and destroyed in reverse: the
    // folder exists before it is entered, and this object is gone before the folder's own
    // clean-up.
    InFolder here{folder.Path};
    std::string file = folder / "brelk.ini";
};

// A record with crosses only and crosses first, on which the tests set further flags. The flags
// not set here stay as OptionsTransfer starts them, and tests below rely on those counting as
// unticked.
OptionsTransfer Dialog(const char* length) {
    OptionsTransfer t;
    t.OnlyCrosses = 1;
    t.CrossesFirst = 1;
    // The field holds up to three bytes, with no room needed for a terminator.
    std::memcpy(t.WinLengthText, length, std::min(std::strlen(length), sizeof t.WinLengthText));
    return t;
}

// The game record reaches brelk.ini of the current folder, as the game's does.
void UseSettingsFile(TkvDat& game) {
    // The game gets a function that opens the settings, not open settings. A file that a test
    // writes after this call is therefore still the one found by a later store or reload.
    game.SetSettingsOpener(
        [] { return std::make_unique<TkvIni>(nullptr, TkvIni::WhenMissing::CreateLater); });
}

TEST_F(OptionTransfer, OptionsFillTheDialogRecord) {
    struct Case {
        int humans[2];
        int first;
        int length;
        int allow[3];
        std::vector<int> expected; // the nine flags
        const char* text;
    };
    // The allow triple is undo, skip, hint. In the second row a person plays only noughts, noughts
    // begin, and skip and hint are allowed, which gives 0 1 0, 0 1, 0 1 1. In the third, both
    // sides are played by people, so the two single-side flags stay 0. SaveOnOk is 0 in each row.
    const std::vector<Case> cases = {
        {{1, 0}, 0, 5, {1, 0, 0}, {1, 0, 0, 1, 0, 1, 0, 0, 0}, "5"},
        {{0, 1}, 1, 16, {0, 1, 1}, {0, 1, 0, 0, 1, 0, 1, 1, 0}, "16"},
        {{1, 1}, 0, 9, {1, 1, 1}, {0, 0, 1, 1, 0, 1, 1, 1, 0}, "9"},
    };
    for (const Case& c : cases) {
        // GameOptions takes the three permissions before the first side and the length, unlike
        // Case. The fields are all small integers, so a wrong order would still compile.
        const GameOptions options{
            static_cast<std::uint8_t>(c.humans[0]), static_cast<std::uint8_t>(c.humans[1]),
            static_cast<std::uint8_t>(c.allow[0]),  static_cast<std::uint8_t>(c.allow[1]),
            static_cast<std::uint8_t>(c.allow[2]),  static_cast<std::int8_t>(c.first),
            static_cast<std::int8_t>(c.length)};
        TkvDat game(&options);
        UseSettingsFile(game);
        OptionsTransfer t;
        // Whatever the record held before, the dialog opens with exactly these.
        std::memset(static_cast<void*>(&t), 0xFF, sizeof t);
        game.OptionsToDialog(t);
        const std::vector<int> flags = {t.OnlyCrosses,  t.OnlyNoughts,  t.BothSides,
                                        t.CrossesFirst, t.NoughtsFirst, t.AllowUndo,
                                        t.AllowSkip,    t.AllowHint,    t.SaveOnOk};
        EXPECT_EQ(flags, c.expected) << c.text;
        // After the 0xFF fill this also needs a terminator written behind the digits: "16" takes
        // two bytes and the terminator the third.
        EXPECT_STREQ(t.WinLengthText, c.text);
    }
}

TEST_F(OptionTransfer, WinningLengthOutsideFiveToSixteenChangesNothing) {
    const char noTerminator[3] = {'9', '9', '9'};
    // 4 and 17 lie just outside the range, and the others give no number within it. The last one
    // fills all three bytes, so reading has to stop at the end of the field and not look for a
    // terminator.
    const std::vector<std::string> cases = {"4",  "17", "",   "0",
                                            "-5", " ",  "x5", std::string(noTerminator, 3)};
    TkvDat game;
    UseSettingsFile(game);
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    for (const std::string& text : cases) {
        OptionsTransfer t = Dialog("");
        std::memcpy(t.WinLengthText, text.data(), std::min(text.size(), std::size_t{3}));
        // Both flags would leave a trace if they were handled before the length is checked: one in
        // the snapshot, the other as a file on disk.
        t.BothSides = 1;
        t.SaveOnOk = 1;
        EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::BadWinLength) << text;
        EXPECT_EQ(Snapshot(game), before) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OptionTransfer, WinningLengthIsReadAsADecimalNumber) {
    // Leading blanks, a tab, a plus sign and a leading zero are accepted, and the number ends at
    // the first character that is no digit, so "9a" gives 9. 5 and 16 are the two ends of the
    // range.
    const std::vector<std::pair<const char*, int>> cases = {
        {" 9", 9}, {"9a", 9}, {"+7", 7}, {"05", 5}, {"16", 16}, {"\t6", 6}, {"5", 5},
    };
    for (const auto& [text, length] : cases) {
        TkvDat game;
        UseSettingsFile(game);
        PlaySomeMoves(game);
        EXPECT_EQ(game.OptionsFromDialog(Dialog(text)), OptionsResult::Applied) << text;
        EXPECT_EQ(game.GetWinLength(), length) << text;
        // A new empty game begins.
        EXPECT_EQ(game.GetMoveCount(), 0) << text;
        EXPECT_EQ(game.GetCell(7, 7), 0) << text;
        EXPECT_EQ(game.GetClock(), 0) << text;
    }
}

TEST_F(OptionTransfer, DialogFlagsBecomeTheOptions) {
    struct Case {
        std::uint16_t crosses, noughts, both, noughtsFirst, undo, skip, hint;
        // In the OptionsText form: who plays crosses and noughts, the first side, the length, then
        // undo, skip and hint. "01 1 7 010" is a person on noughts, noughts first, length 7, only
        // skipping allowed.
        const char* expected;
    };
    // BothSides goes before the single-side flags, and noughts go before crosses when both of
    // those are ticked, as the last row shows. That row also turns 2 and 7 into plain 1.
    const std::vector<Case> cases = {
        {1, 0, 0, 0, 1, 0, 0, "10 0 7 100"},
        {0, 1, 0, 1, 0, 1, 0, "01 1 7 010"},
        {1, 0, 1, 0, 0, 0, 1, "11 0 7 001"}, // both sides wins over crosses only
        {0, 1, 1, 0, 1, 1, 1, "11 0 7 111"},
        {0, 0, 0, 0, 0, 0, 0, "10 0 7 000"}, // none ticked: crosses only
        {1, 1, 0, 2, 7, 7, 7, "01 1 7 111"}, // any non-zero value counts
    };
    for (const Case& c : cases) {
        OptionsTransfer t = Dialog("7");
        t.OnlyCrosses = c.crosses;
        t.OnlyNoughts = c.noughts;
        t.BothSides = c.both;
        // Keeps the two first-side flags opposite, so that exactly one is ticked in each case.
        t.CrossesFirst = c.noughtsFirst != 0 ? 0 : 1;
        t.NoughtsFirst = c.noughtsFirst;
        t.AllowUndo = c.undo;
        t.AllowSkip = c.skip;
        t.AllowHint = c.hint;
        TkvDat game;
        UseSettingsFile(game);
        EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::Applied);
        EXPECT_EQ(OptionsText(game), c.expected);
    }
}

TEST_F(OptionTransfer, SaveBoxWritesTheSettingsFile) {
    TkvDat game;
    UseSettingsFile(game);
    OptionsTransfer t = Dialog("12");
    // OnlyCrosses and CrossesFirst are still set by Dialog; the noughts' flags win over them,
    // hence 0, 1 and first side 1 in the line expected below.
    t.OnlyNoughts = 1;
    t.NoughtsFirst = 1;
    EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::Applied);
    EXPECT_FALSE(std::filesystem::exists(file)); // without the box, no file

    t.SaveOnOk = 1;
    // Turns "12" into "13", so the file can only match if it holds the options of this second OK.
    t.WinLengthText[1] = '3';
    EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::Applied);
    EXPECT_EQ(ReadText(file), SettingsLine(0, 1, 13, 1, 0));
}

TEST_F(OptionTransfer, UnreadableSettingsAbandonTheWholeOk) {
    const std::string bad = "[S] PATT=99";
    WriteBytes(file, bad);
    TkvDat game;
    UseSettingsFile(game);
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    OptionsTransfer t = Dialog("9");
    // A valid length and a changed flag: had the options been taken before the settings were read,
    // the snapshot would differ.
    t.BothSides = 1;
    t.SaveOnOk = 1;
    EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::SettingsUnreadable);
    EXPECT_EQ(Snapshot(game), before);
    EXPECT_EQ(ReadText(file), bad);
}

TEST_F(OptionTransfer, SettingsThatCannotBeWrittenAreReported) {
    std::filesystem::create_directory(file); // nothing can be created there
    TkvDat game;
    UseSettingsFile(game);
    PlaySomeMoves(game);
    OptionsTransfer t = Dialog("9");
    t.SaveOnOk = 1;
    // Unlike unreadable settings, a failed write does not call off the OK; only the result tells
    // of it.
    EXPECT_EQ(game.OptionsFromDialog(t), OptionsResult::NotStored);
    // The options are taken all the same and a new game begins.
    EXPECT_EQ(game.GetWinLength(), 9);
    EXPECT_EQ(game.GetMoveCount(), 0);
    EXPECT_EQ(game.StoreOptions(), SettingsResult::NotWritten);
}

TEST_F(OptionTransfer, ReadOnlyFolderGivesItsOptionsAndRefusesToStore) {
    const std::string stored = SettingsLine(0, 1, 9, 1);
    WriteBytes(file, stored);
    // Without write permission on the folder the file in it can still be read, but no new file can
    // be made beside it.
    std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    {
        // Permission bits do not hold back a root process, so the checks that depend on them stay
        // inside this object's scope.
        WithoutPermissionOverride asAPlayer;
        TkvDat game;
        UseSettingsFile(game);
        PlaySomeMoves(game);
        ASSERT_EQ(game.ReloadOptions(), SettingsResult::Done);
        EXPECT_EQ(OptionsText(game), "01 1 9 100");
        EXPECT_EQ(game.StoreOptions(), SettingsResult::NotWritten);
    }
    // Write permission has to come back before the fixture ends, or the temporary folder could not
    // be emptied.
    std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadText(file), stored);
}

TEST_F(OptionTransfer, StoreThenReloadBringsTheOptionsBack) {
    GameOptions options = AllAllowed;
    options.HumanPlays[0] = 0;
    options.HumanPlays[1] = 1;
    options.FirstSide = 1;
    options.WinLength = 11;
    options.Allowed[0] = 0;
    TkvDat stored(&options);
    UseSettingsFile(stored);
    // Written after the opener was set but before the store, which reads the file first and so
    // picks up the section name.
    WriteBytes(file, std::string("[Mine] PATT=6"));
    ASSERT_EQ(stored.StoreOptions(), SettingsResult::Done);
    // The section name read from the file is written back.
    EXPECT_EQ(ReadText(file), "[Mine]" + SettingsPairs(0, 1, 11, 1, 0, 1, 1));

    TkvDat game;

    UseSettingsFile(game);
    PlaySomeMoves(game);
    ASSERT_EQ(game.ReloadOptions(), SettingsResult::Done);
    EXPECT_EQ(OptionsText(game), "01 1 11 011");
    EXPECT_EQ(game.GetMoveCount(), 0);
}

TEST_F(OptionTransfer, StrengthTravelsWithTheOptions) {
    TkvDat game;
    UseSettingsFile(game);
    game.SetLevel(3);
    ASSERT_EQ(game.StoreOptions(), SettingsResult::Done);
    // The last argument is the strength. The others are the game's own starting options: crosses
    // played by a person, length 5, crosses first, undo and skip allowed.
    EXPECT_EQ(ReadText(file), SettingsLine(1, 0, 5, 0, 1, 1, 0, 3));

    // The dialog has no strength: its OK keeps the one chosen.
    OptionsTransfer t = Dialog("7");
    t.SaveOnOk = 1;
    // The file still says 3, so finding 2 in it after the OK shows that the strength comes from
    // the game and not from the old file.
    game.SetLevel(2);
    ASSERT_EQ(game.OptionsFromDialog(t), OptionsResult::Applied);
    EXPECT_EQ(game.GetLevel().Number(), 2);
    EXPECT_EQ(ReadText(file), SettingsLine(1, 0, 7, 0, 0, 0, 0, 2));

    TkvDat other;
    UseSettingsFile(other);
    ASSERT_EQ(other.ReloadOptions(), SettingsResult::Done);
    EXPECT_EQ(other.GetLevel().Number(), 2);
    EXPECT_EQ(other.GetWinLength(), 7);
}

TEST_F(OptionTransfer, UnreadableSettingsLeaveStoreAndReloadUndone) {
    const std::string bad = "[S] TURN=2";
    WriteBytes(file, bad);
    TkvDat game;
    UseSettingsFile(game);
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    // Storing reads the file before it writes, so settings that cannot be read stop it too and the
    // bad text stays.
    EXPECT_EQ(game.StoreOptions(), SettingsResult::Unreadable);
    EXPECT_EQ(game.ReloadOptions(), SettingsResult::Unreadable);
    EXPECT_EQ(Snapshot(game), before);
    EXPECT_EQ(ReadText(file), bad);
}

TEST_F(OptionTransfer, ReloadWithoutASettingsFileCreatesOne) {
    TkvDat game; // the game record's own values allow skipping
    UseSettingsFile(game);
    ASSERT_EQ(game.GetAllowed(1), 1);
    // The new file and the game both get the built-in settings; the options the game held before
    // are not what is written.
    ASSERT_EQ(game.ReloadOptions(), SettingsResult::Done);
    EXPECT_EQ(OptionsText(game), BuiltInOptionsText);
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

// A game won by the given side: a saved-game file with four of its stones in a row, the
// move count (one less than given), the clock and the crosses' hints, then its fifth stone.
void PlayWonGame(TkvDat& game, const std::string& file, int winner, int moves, int clock,
                 int crossesHints) {
    std::vector<unsigned char> b(283, 0);
    for (int x = 3; x < 7; ++x) {
        // Four stones at columns 3 to 6 of row 4, and four of the opponent's at columns 4 to 7 of
        // row 9. Neither makes five, so Load does not refuse the game as decided.
        b[SquareIndex(x, 4)] = static_cast<unsigned char>(winner);
        b[SquareIndex(x + 1, 9)] = static_cast<unsigned char>(Opponent(winner));
    }
    // Only the low byte is written, so moves must lie between 1 and 256.
    b[256] = static_cast<unsigned char>(moves - 1);
    b[264] = 5;
    b[268] = static_cast<unsigned char>(clock);
    // The clock is low byte first: 1234 is 0x04D2, stored as D2 04. Two bytes are filled, so it
    // must stay below 65536.
    b[269] = static_cast<unsigned char>(clock >> 8);
    b[272] = 1;
    for (int i = 277; i <= 280; ++i) {
        b[i] = 0xFF;
    }
    b[281] = static_cast<unsigned char>(crossesHints);
    WriteBytes(file, b);
    ASSERT_TRUE(game.Load(file));
    // The first-side byte is 0, so crosses move on an even count: 17 moves store 16 and it is side
    // 1's turn, 10 store 9 and it is side 2's. A case with the wrong parity stops here.
    ASSERT_EQ(game.SideToMove(), winner);
    // Row first, then column: this stone continues columns 3 to 6 of row 4 and completes the five.
    ASSERT_TRUE(game.PlaceMove(4, 7));
}

TEST_F(OptionTransfer, ScorelineOfAWonGame) {
    struct Case {
        int winner, moves, clock, hints;
        const char *side, *movesText, *timeText, *hintsText;
    };
    // The clock counts tenths, so its last digit goes behind the point: 1234 gives "123.4" and 7
    // gives "0.7". The move count includes the winning stone.
    const std::vector<Case> cases = {
        {1, 17, 1234, 2, CrossesSideText, "17", "123.4", "2"},
        {1, 9, 7, 0, CrossesSideText, "9", "0.7", "0"},
        // The noughts' own hints (none after loading), not the crosses'.
        {2, 10, 100, 5, NoughtsSideText, "10", "10.0", "0"},
    };
    for (const Case& c : cases) {
        TkvDat game;
        UseSettingsFile(game);
        PlayWonGame(game, folder / "won.kvs", c.winner, c.moves, c.clock, c.hints);
        Scoreline line;
        // With no zero byte left in the record, a text that FillScoreline left without a
        // terminator would fail the comparisons.
        std::memset(static_cast<void*>(&line), 'z', sizeof line);
        game.FillScoreline(line);
        EXPECT_STREQ(line.Name, UnknownPlayerName);
        EXPECT_STREQ(line.Side, c.side);
        EXPECT_STREQ(line.Moves, c.movesText);
        EXPECT_STREQ(line.Time, c.timeText);
        EXPECT_STREQ(line.Hints, c.hintsText);
        // GameResult has put the ends of the winning line into the marks.
        EXPECT_EQ(game.GetMarkY(0), 4);
        EXPECT_EQ(game.GetMarkY(1), 4);
    }
}

TEST_F(OptionTransfer, ScorelineWithoutAWinnerHoldsPlaceholders) {
    TkvDat game;
    UseSettingsFile(game);
    // The game has moves but no winner, so fixed texts stand in for its real count and clock.
    PlaySomeMoves(game);
    Scoreline line;
    game.FillScoreline(line);
    EXPECT_STREQ(line.Name, UnknownPlayerName);
    EXPECT_STREQ(line.Side, NoSideText);
    EXPECT_STREQ(line.Moves, "999");
    EXPECT_STREQ(line.Time, "86400.0");
    EXPECT_STREQ(line.Hints, "0");
}

} // namespace
