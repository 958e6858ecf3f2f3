/*
 * Checks how a settings object reads, holds and stores game options in a small text file of one
 * bracketed section name and KEY=number pairs. Constructing it reads the file or, by default,
 * creates a missing one; TakeOptions then changes only the values in memory, and WriteSettings
 * puts them on disk. A typical test places bytes in a temporary folder, builds the object in an
 * inner block, compares its options, and reads the file again once the object is gone, so that
 * whatever its destruction does is checked too. The later tests make system calls, disk space or
 * permissions fail and expect the old file whole, or no file.
 */
#include "faulty_calls.h"
#include "game_fixture.h"
#include "settings_text.h"
#include "temp_folder.h"
#include "texts_cp1251.h"
#include "tkv_ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    // Must stay declared before the path below, which is built from it: members are initialised in
    // order of declaration.
    TempFolder folder;
    std::string file = folder / "brelk.ini";
};

TEST_F(SettingsFile, MissingFileIsCreatedWithTheBuiltInValues) {
    {
        TkvIni ini(file.c_str());
        EXPECT_TRUE(ini.HasFile());
        EXPECT_FALSE(ini.IsUnreadable());
        EXPECT_EQ(OptionsText(ini), BuiltInOptionsText);
        EXPECT_STREQ(ini.GetSection(), DefaultSectionName);
    }
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

TEST_F(SettingsFile, DefaultNameIsInTheCurrentFolder) {
    // The guard needs a name: an unnamed temporary would end with this statement, before the
    // object below looks for its file.
    InFolder here(folder.Path);
    { TkvIni ini; }
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

// An object made to be written leaves a missing file to its write: the file is written
// once, with the options taken. Unwritten, it still leaves the file with the built-in values.
TEST_F(SettingsFile, AMissingFileLeftToTheWriteIsWrittenOnce) {
    GameOptions options = AllAllowed;
    options.WinLength = 9;
    {
        // The counter outlives the settings object, so the counts below include calls made by its
        // destruction; a second store there would show as a second rename.
        FaultyCalls count;
        {
            TkvIni ini(file.c_str(), TkvIni::WhenMissing::CreateLater);
            EXPECT_FALSE(ini.HasFile());
            EXPECT_EQ(OptionsText(ini), BuiltInOptionsText);
            ini.TakeOptions(options);
            EXPECT_TRUE(ini.WriteSettings());
            EXPECT_TRUE(ini.HasFile());
        }
        EXPECT_EQ(count.Count(Call::Rename), 1);
        EXPECT_EQ(count.Count(Call::Fsync), 2) << "the file and its folder";
    }
    EXPECT_EQ(ReadText(file), SettingsLine(1, 0, 9, 0, 1, 1, 1));

    std::filesystem::remove(file);
    {
        // Here the options are taken but WriteSettings is not called. The file appears only when
        // the object is destroyed, and holds the built-in values, not the win length 9 that was
        // taken.
        TkvIni ini(file.c_str(), TkvIni::WhenMissing::CreateLater);
        ini.TakeOptions(options);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

// The options text gives the two human-player flags, TURN, PATT, then the UNDO, MISS and HINT
// flags together: "10 1 7 101" is PLR1=1, PLR2=0, TURN=1, PATT=7, UNDO=1, MISS=0, HINT=1. An empty
// last field means that the case is only read, not written back.
struct Readable {
    std::string text;
    std::string options; // as OptionsText() gives them
    std::string written; // what WriteSettings then writes, after the section
};

// The pairs for PLR1=0 and PLR2=1 with the rest at their defaults. Both orders of the keys in the
// input must give this same text, as the writer has one fixed order.
const std::string Pairs0 = SettingsPairs(0, 1);

TEST_F(SettingsFile, ReadsWhatTheWriterWritesAndMore) {
    const std::string digits150(150, '0');
    const std::string digits80(80, '0');
    // Keys left out keep their defaults, a repeated key takes its last value, and letters after
    // the digits are ignored. PATT=261 gives 5 (261 - 256) and TURN=256 gives 0, but UNDO=256
    // counts as set, because the three permission flags test the whole number for zero. In the
    // case with 190 spaces, PATT=6 fills characters 194 to 199 and the final 0 is cut off; with
    // 196 spaces the pair starts at character 200 and is not seen, or its 4 would make the file
    // unreadable.
    const std::vector<Readable> cases = {
        {"[S] PLR1=0 PLR2=1", "01 0 5 100", Pairs0},
        {"[S] PLR2=1 PLR1=0", "01 0 5 100", Pairs0},
        {"[S] UNDO=7 MISS=0 HINT=00", "10 0 5 100", ""},
        {"[S] PATT=6x", "10 0 6 100", ""},
        {"[S] PATT=06", "10 0 6 100", ""},
        {"[S]", BuiltInOptionsText, ""},
        {"PATT=7 TURN=1 [S] HINT=1", "10 1 7 101", ""},
        {"[S],PATT=7;TURN=1,,UNDO 0\r\n\tMISS=1", "10 1 7 010", ""},
        {"[S] PATT=7 PATT=9 PLR2=1 PLR2=0", "10 0 9 100", ""},
        // Many digits: the low 8 bits of the number, or whether it is 0.
        {"[S] PATT=1" + digits150 + "6", "10 0 6 100", ""},
        {"[S] PATT=261 TURN=256", "10 0 5 100", ""},
        {"[S] UNDO=256 MISS=" + digits80 + " HINT=" + digits80 + "1", "10 0 5 101", ""},
        // The text ends at a zero byte, and after 199 characters.
        {std::string("[S] PATT=7", 10) + std::string("\0PATT=99", 8), "10 0 7 100", ""},
        {"[S]" + std::string(190, ' ') + "PATT=60", "10 0 6 100", ""},
        {"[S]" + std::string(196, ' ') + "PATT=4", BuiltInOptionsText, ""},
    };
    for (const Readable& c : cases) {
        WriteBytes(file, c.text);
        {
            TkvIni ini(file.c_str());
            EXPECT_FALSE(ini.IsUnreadable()) << c.text;
            EXPECT_EQ(OptionsText(ini), c.options) << c.text;
            EXPECT_STREQ(ini.GetSection(), "S") << c.text;
            if (!c.written.empty()) {
                EXPECT_TRUE(ini.WriteSettings());
            }
        }
        if (!c.written.empty()) {
            EXPECT_EQ(ReadText(file), "[S]" + c.written) << c.text;
        }
    }
}

TEST_F(SettingsFile, ValuesAreWrittenBackAsFlags) {
    // The leading zero does not mean octal: 012 is read as 12, and any nonzero UNDO goes back as
    // 1.
    WriteBytes(file, std::string("[Old name] TURN=1 UNDO=7 PATT=012"));
    {
        TkvIni ini(file.c_str());
        ASSERT_TRUE(ini.WriteSettings());
    }
    EXPECT_EQ(ReadText(file), "[Old name]" + SettingsPairs(1, 0, 12, 1));
}

TEST_F(SettingsFile, UnreadableFileIsReportedAndKept) {
    // Keys are case-sensitive, and values are judged after the cut to 8 bits: LEVL=261 becomes 5,
    // just past the highest level, 4. PATT must be 5 to 16. PLR1=0 alone fails because PLR2 is 0
    // by default, which leaves no human player; with repeated keys the final pair of values
    // decides.
    const std::vector<std::string> cases = {
        "",
        "PLR1=1",
        "]S[ PLR1=1",
        "[S PLR1=1",
        "[S] plr1=1",
        "[S] Plr1=1",
        "[S] PATT=4",
        "[S] PATT=17",
        "[S] TURN=2",
        "[S] UNDO=-1",
        "[S] UNDO=+1",
        "[S] PATT=x6",
        "[S] FOO=1",
        "[S] PLR12=1",
        "[S] UNDO",
        "[S] 1=1",
        "[S] -PATT=6",
        "[S] PLR1=0",
        "[S] PLR1=0 PLR2=0",
        "[S] PLR2=1 PLR1=0 PLR2=0",
        "[S] PATT=7 [T]",
        "[S] PATT=7 \xD0=1",
        "[S] LEVL=0",
        "[S] LEVL=5",
        "[S] LEVL=x",
        "[S] LEVL=-2",
        "[S] LEVL=256", // the low 8 bits are 0
        "[S] LEVL=261",
        "[S] LEVL=3 LEVL=9",
        "[S] levl=2",
    };
    for (const std::string& text : cases) {
        WriteBytes(file, text);
        {
            TkvIni ini(file.c_str());
            EXPECT_TRUE(ini.IsUnreadable()) << text;
            // One bad item discards the good ones before it too: "PATT=7 [T]" leaves the built-in
            // win length, not 7.
            EXPECT_EQ(OptionsText(ini), BuiltInOptionsText) << text;
            EXPECT_FALSE(ini.WriteSettings()) << text;
        }
        EXPECT_EQ(ReadText(file), text);
    }
}

// The strength is an eighth key, written only when it is not 1, so that a player who keeps
// strength 1 has the file he always had.
TEST_F(SettingsFile, StrengthIsReadAndWrittenOnlyWhenNotOne) {
    struct Case {
        std::string text;
        int level;           // as read
        std::string written; // after the section, once written back
    };
    const std::string pairs = SettingsPairs(1, 0);
    const std::vector<Case> cases = {
        {"[S] PATT=5", 1, pairs},
        {"[S] LEVL=1", 1, pairs},
        {"[S] LEVL=3 PATT=5", 3, pairs + "LEVL=3 "},
        {"[S] LEVL=04", 4, pairs + "LEVL=4 "},
        {"[S] LEVL=258", 2, pairs + "LEVL=2 "}, // the low 8 bits, like every number
    };
    for (const Case& c : cases) {
        WriteBytes(file, c.text);
        {
            TkvIni ini(file.c_str());
            EXPECT_FALSE(ini.IsUnreadable()) << c.text;
            EXPECT_EQ(ini.GetLevel().Number(), c.level) << c.text;
            EXPECT_TRUE(ini.WriteSettings());
        }
        EXPECT_EQ(ReadText(file), "[S]" + c.written) << c.text;
    }

    // A strength-1 file stays byte for byte what it was, through a game record and back.
    WriteBytes(file, BuiltInSettingsText);
    TkvIni first(file.c_str());
    TkvDat game(&first);
    // The level is set explicitly, so the missing key must come from its value being 1, not from
    // nobody having set it.
    game.SetLevel(1);
    {
        TkvIni ini(file.c_str());
        ini.TakeOptions(game);
        ASSERT_TRUE(ini.WriteSettings());
    }
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

TEST_F(SettingsFile, SectionNameIsKeptAndCutTo59) {
    const std::string name59(59, 'n');
    // The name runs to the first closing bracket, so an opening one inside it is kept, as are
    // bytes outside ASCII. An overlong name is no error: 62 characters are cut to 59, and the
    // shortened name is what gets written back.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {name59, name59},
        {name59 + "cut", name59},
        {"a[b", "a[b"},
        {"\xD1\xF2 2", "\xD1\xF2 2"},
    };
    for (const auto& [name, kept] : cases) {
        WriteBytes(file, "[" + name + "] PATT=8");
        {
            TkvIni ini(file.c_str());
            EXPECT_FALSE(ini.IsUnreadable()) << name;
            EXPECT_EQ(std::string(ini.GetSection()), kept);
            EXPECT_TRUE(ini.WriteSettings());
        }
        EXPECT_EQ(ReadText(file), "[" + kept + "]" + SettingsPairs(1, 0, 8));
    }
}

TEST_F(SettingsFile, ShorterTextReplacesALongerFileWhole) {
    // PATT=6 lies beyond the 199 characters read, so the default win length is written instead.
    // The old file has 309 bytes; overwriting its start without shortening it would leave a tail
    // of spaces and the old pair.
    const std::string longer = "[S]" + std::string(300, ' ') + "PATT=6";
    WriteBytes(file, longer);
    {
        TkvIni ini(file.c_str());
        EXPECT_FALSE(ini.IsUnreadable());
        ASSERT_TRUE(ini.WriteSettings());
    }
    EXPECT_EQ(ReadText(file), "[S]" + SettingsPairs(1, 0));
}

TEST_F(SettingsFile, TakesTheOptionsOfAGameRecord) {
    GameOptions options = AllAllowed;
    options.HumanPlays[0] = 0;
    options.HumanPlays[1] = 1;
    options.FirstSide = 1;
    options.WinLength = 16;
    options.Allowed[0] = 0;
    TkvDat game(&options);
    {
        TkvIni ini(file.c_str());
        ini.TakeOptions(game);
        EXPECT_EQ(OptionsText(ini), "01 1 16 011");
        ASSERT_TRUE(ini.WriteSettings());
        // Taken after the store and never written: the file must still hold the game's options,
        // such as the win length 16, when it is read again below.
        ini.TakeOptions(SettingsFileDefaults);
        EXPECT_EQ(OptionsText(ini), BuiltInOptionsText);
    }
    EXPECT_EQ(ReadText(file), SettingsLine(0, 1, 16, 1, 0, 1, 1));
    TkvIni again(file.c_str());
    EXPECT_EQ(OptionsText(again), "01 1 16 011");
}

TEST_F(SettingsFile, WithoutAFileTheBuiltInValuesHold) {
    std::filesystem::create_directory(file); // a folder where the file should be
    // The first path lies in a folder that does not exist, which must not be created; the second
    // is itself a folder. Both count as having no file, which differs from having an unreadable
    // one.
    const std::vector<std::string> places = {folder / "missing/brelk.ini", file};
    for (const std::string& place : places) {
        TkvIni ini(place.c_str());
        EXPECT_FALSE(ini.HasFile()) << place;
        EXPECT_FALSE(ini.IsUnreadable()) << place;
        EXPECT_EQ(OptionsText(ini), BuiltInOptionsText) << place;
        EXPECT_FALSE(ini.WriteSettings()) << place;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(SettingsFile, FailedWriteIsReportedAndKeepsTheFile) {
    WriteBytes(file, std::string("[S]"));
    TkvIni ini(file.c_str());
    // Set only after the old file is in place and read. Its 3 bytes fit within the limit of 10,
    // but the full set of pairs does not, so the store fails partway.
    FileSizeLimit limit(10);
    EXPECT_FALSE(ini.WriteSettings());
    EXPECT_EQ(ReadText(file), "[S]");
    EXPECT_TRUE(NoTemporaryFiles(folder.Path));
}

TEST_F(SettingsFile, EveryFailingCallOfAStoreKeepsTheOldFileWhole) {
    const std::string old = "[Mine] PATT=9 PLR2=1";
    GameOptions options = AllAllowed;
    options.WinLength = 12;
    // The action builds its own object, so each run starts from the file on disk. The expected new
    // text keeps the section name read from there, while the taken options replace PATT=9 and
    // PLR2=1.
    ExpectEveryFaultLeavesAWholeFile(
        {file, old, "[Mine]" + SettingsPairs(1, 0, 12, 0, 1, 1, 1), [&] {
             TkvIni ini(file.c_str());
             ini.TakeOptions(options);
             return ini.WriteSettings();
         }});
}

TEST_F(SettingsFile, FullDiskAtTheFirstStartLeavesNoFile) {
    // Every call of the first start failing in turn: the file is whole or missing.
    ExpectEveryFaultLeavesAWholeFile({file, std::nullopt, BuiltInSettingsText, [&] {
                                          TkvIni ini(file.c_str());
                                          return ini.HasFile();
                                      }});
    // A disk with no room at all: no file, never an empty one that later starts could not
    // read; once there is room, the next start makes it.
    std::filesystem::remove(file);
    {
        // Declared before the settings object and so destroyed after it: the limit still holds
        // during that object's destruction, and is lifted before the next start below.
        FileSizeLimit full(0);
        TkvIni ini(file.c_str());
        EXPECT_FALSE(ini.HasFile());
        EXPECT_EQ(OptionsText(ini), BuiltInOptionsText);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(NoTemporaryFiles(folder.Path));
    TkvIni next(file.c_str());
    EXPECT_FALSE(next.IsUnreadable());
    EXPECT_EQ(ReadText(file), BuiltInSettingsText);
}

TEST_F(SettingsFile, FileThatCannotBeWrittenIsReadAndOnlyWritingFails) {
    WriteBytes(file, SettingsLine(0, 1, 7, 1));
    // The options must still be read correctly in each read-only place, and only the store may
    // report failure.
    ExpectReadOnlyPlacesKeepTheFile(file, folder.Path, [&] {
        TkvIni ini(file.c_str());
        EXPECT_TRUE(ini.HasFile());
        EXPECT_FALSE(ini.IsUnreadable());
        EXPECT_EQ(OptionsText(ini), "01 1 7 100");
        EXPECT_FALSE(ini.WriteSettings());
    });
}

} // namespace
