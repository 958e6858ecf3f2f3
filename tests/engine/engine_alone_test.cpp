// The engine is complete on its own: this program links the engine library and nothing
// else of the game, and calls every member of the game record, the settings-file members
// through an in-memory settings file.
#include "game_record.h"
#include "recording_host.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A settings file held in memory, shared by every object the opener makes.
struct MemorySettings {
    GameOptions Stored = SettingsFileDefaults;
    bool Unreadable = false;
    bool Writable = true;
    int Opened = 0;
};

class MemorySettingsFile final : public SettingsFile {
public:
    explicit MemorySettingsFile(MemorySettings& m) : M(m), Values(m.Stored) {}

    bool IsUnreadable() const override { return M.Unreadable; }
    void TakeOptions(const OptionSource& o) override {
        Values = GameOptions{static_cast<std::uint8_t>(o.GetHumanPlays(0)),
                             static_cast<std::uint8_t>(o.GetHumanPlays(1)),
                             static_cast<std::uint8_t>(o.GetAllowed(0)),
                             static_cast<std::uint8_t>(o.GetAllowed(1)),
                             static_cast<std::uint8_t>(o.GetAllowed(2)),
                             static_cast<std::int8_t>(o.GetFirstSide()),
                             static_cast<std::int8_t>(o.GetWinLength()),
                             o.GetLevel()};
    }
    bool WriteSettings() override {
        if (M.Writable) {
            M.Stored = Values;
        }
        return M.Writable;
    }
    int GetHumanPlays(int i) const override { return Values.GetHumanPlays(i); }
    int GetAllowed(int i) const override { return Values.GetAllowed(i); }
    int GetFirstSide() const override { return Values.GetFirstSide(); }
    int GetWinLength() const override { return Values.GetWinLength(); }
    Strength GetLevel() const override { return Values.GetLevel(); }

private:
    MemorySettings& M;
    GameOptions Values;
};

TEST(EngineAlone, EveryMemberOfTheGameRecordWorksWithoutTheOtherLibraries) {
    MemorySettings memory;
    TkvDat game(&memory.Stored);
    RecordingHost host(game);
    game.SetSettingsOpener([&memory] {
        ++memory.Opened;
        return std::make_unique<MemorySettingsFile>(memory);
    });

    // Options in and out, through the dialog record and the settings file.
    OptionsTransfer transfer;
    game.OptionsToDialog(transfer);
    EXPECT_EQ(transfer.OnlyCrosses, 1);
    transfer.AllowHint = 1;
    transfer.SaveOnOk = 1;
    EXPECT_EQ(game.OptionsFromDialog(transfer), OptionsResult::Applied);
    EXPECT_EQ(memory.Stored.GetAllowed(2), 1);
    game.SetLevel(3);
    EXPECT_EQ(game.StoreOptions(), SettingsResult::Done);
    EXPECT_EQ(memory.Stored.Level.Number(), 3);
    memory.Stored.WinLength = 6;
    EXPECT_EQ(game.ReloadOptions(), SettingsResult::Done);
    EXPECT_EQ(game.GetWinLength(), 6);
    EXPECT_EQ(game.GetLevel().Number(), 3);
    memory.Writable = false;
    EXPECT_EQ(game.StoreOptions(), SettingsResult::NotWritten);
    memory.Unreadable = true;
    EXPECT_EQ(game.StoreOptions(), SettingsResult::Unreadable);
    EXPECT_EQ(game.ReloadOptions(), SettingsResult::Unreadable);
    EXPECT_EQ(game.OptionsFromDialog(transfer), OptionsResult::SettingsUnreadable);
    EXPECT_GE(memory.Opened, 6);

    // Play: moves, the computer, a hint, a skip, the clock and an undo.
    game.SetDefaults();
    game.Reset();
    EXPECT_TRUE(game.PlaceMove(7, 7));
    EXPECT_FALSE(game.IsHumanToMove());
    game.ComputerTurn();
    EXPECT_EQ(game.GetMoveCount(), 2);
    EXPECT_TRUE(game.CanUndo());
    game.Undo();
    EXPECT_EQ(game.GetMoveCount(), 0);
    game.ComputerMove();
    game.RandomMove();
    game.Skip();
    game.TickClock();
    EXPECT_EQ(game.GetClock(), 1);
    game.Hint(); // not allowed by the defaults: nothing happens
    EXPECT_EQ(game.GetHintCount(0) + game.GetHintCount(1), 0);
    EXPECT_EQ(game.GameResult(), 0);
    EXPECT_FALSE(game.IsBoardFull());
    EXPECT_EQ(game.SideToMove(), Noughts);
    EXPECT_GE(game.GetMarkX(1), 0); // the skip cleared the crosses' mark
    EXPECT_GE(game.GetMarkY(1), 0);
    EXPECT_EQ(game.GetFirstSide(), 0);
    EXPECT_EQ(game.GetHumanPlays(0), 1);
    EXPECT_EQ(game.GetCell(game.GetMarkY(1), game.GetMarkX(1)), Noughts);

    // The saved-game file and the scoreline.
    const std::string file =
        (std::filesystem::temp_directory_path() / "stavorin-engine-alone.kvs").string();
    ASSERT_TRUE(game.Save(file));
    TkvDat loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.GetMoveCount(), game.GetMoveCount());
    std::remove(file.c_str());
    Scoreline line;
    game.FillScoreline(line);
    EXPECT_EQ(SideChar(Crosses), 'X');
}

} // namespace
