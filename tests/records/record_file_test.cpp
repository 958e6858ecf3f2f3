/*
 * Exercises the packed record format and then the tables on real files in a temporary folder.
 * Adding and clearing change only the tables in memory, and SaveTables carries them to the file,
 * so many tests save through one RecordTables and read back through a second one. The file starts
 * with 730 bytes: five entries of 73 bytes ordered by moves, then five ordered by time. The last
 * tests make calls to the disk fail and expect the old content to survive whole.
 */
#include "faulty_calls.h"
#include "record_fixture.h"
#include "record_tables.h"
#include "temp_folder.h"
#include "texts_cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The names of a table, place 1 first.
std::vector<std::string> Names(const RecordTables::Table& table) {
    // A default entry turns into "-", so the list keeps one item per place and a test can see
    // where the real results end.
    std::vector<std::string> names;
    for (const RecordEntry& e : table) {
        names.emplace_back(IsDefault(e) ? "-" : e.Name);
    }
    return names;
}

// The descriptor's name holds 39 characters, so the tests work in their folder and name
// the file without a directory, as the game does.
class RecordFile : public ::testing::Test {
protected:
    static RecordFileDesc Desc() {
        RecordFileDesc d;
        std::strncpy(d.FileName, "brelk.hst", sizeof d.FileName - 1);
        return d;
    }
    // Five results in both tables: moves 10, 20 ... 50, times 100, 200 ... 500.
    void FillFive() {
        // Results go in worst first, p5 with 50 moves and 500 down to p1 with 10 and 100, so each
        // lands on top and pushes the earlier ones down. Both tables end as p1 to p5.
        RecordTables tables(&desc);
        for (int i = 5; i >= 1; --i) {
            const char name[] = {'p', static_cast<char>('0' + i), '\0'};
            tables.AddResult(Entry(name, 1, 10 * i, 100 * i));
        }
        // A fatal assertion in a helper leaves only the helper; the calling test runs on with
        // whatever file is there.
        ASSERT_TRUE(tables.SaveTables());
    }

    // Members are built in this order and destroyed in reverse: the folder has to exist before it
    // is entered and named in the path, and it is left before it goes away.
    TempFolder folder;
    InFolder here{folder.Path};
    std::string file = folder / "brelk.hst";
    RecordFileDesc desc = Desc();
};

TEST(RecordFileEntry, LayoutIs73PackedLittleEndianBytes) {
    RecordEntry e = Entry("Ann", 2, 0x01020304, -2, 0x7F);
    unsigned char bytes[73];
    EncodeEntry(e, bytes);
    // Name in bytes 0 to 59, symbol at 60, moves at 61, time at 65, hints at 69. The moves
    // 0x01020304 are stored as 4, 3, 2, 1, and -2 as FE FF FF FF.
    Bytes expected(60, 0);
    expected[0] = 'A', expected[1] = 'n', expected[2] = 'n';
    expected.insert(expected.end(), {2, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0});
    EXPECT_EQ(Bytes(bytes, bytes + 73), expected);

    const RecordEntry back = DecodeEntry(bytes);
    EXPECT_STREQ(back.Name, "Ann");
    EXPECT_EQ(back.Symbol, 2);
    EXPECT_EQ(back.Moves, 0x01020304);
    EXPECT_EQ(back.Time, -2);
    EXPECT_EQ(back.Hints, 0x7F);
}

TEST(RecordFileEntry, NameWithoutTerminatorReadsAsItsFirst59Bytes) {
    unsigned char bytes[73];
    // No zero byte anywhere, so decoding has to end the name itself: 59 characters are kept and
    // the 60th place goes to the terminator.
    std::memset(bytes, 'A', sizeof bytes);
    bytes[60] = 7; // a side that does not exist is kept as read
    const RecordEntry e = DecodeEntry(bytes);
    EXPECT_EQ(std::string(e.Name), std::string(59, 'A'));
    EXPECT_EQ(e.Symbol, 7);
}

TEST(RecordFileEntry, NewEntryIsTheDefault) {
    EXPECT_TRUE(IsDefault(RecordEntry{}));
    EXPECT_EQ(DefaultRecordFile().FirstTable, 0);
    EXPECT_STREQ(DefaultRecordFile().FileName, "brelk.hst");
}

TEST_F(RecordFile, FirstWinCreatesTheFileWithTheResultOnTop) {
    {
        // Constructing the tables is enough to create the file: 2 tables x 5 entries x 73 bytes =
        // 730, before any result is added or saved.
        RecordTables tables(&desc);
        EXPECT_TRUE(tables.HasFile());
        EXPECT_EQ(ReadBytes(file).size(), 730u);
        tables.AddResult(Entry("Winner", 1, 40, 1234, 2));
        ASSERT_TRUE(tables.SaveTables());
    }
    // A second object has nothing but the file to go by, so a result that stayed in memory would
    // show up as missing.
    RecordTables again(&desc);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(Names(again.GetTable(t)),
                  (std::vector<std::string>{"Winner", "-", "-", "-", "-"}));
    }
    const RecordEntry& top = again.GetByTime()[0];
    EXPECT_EQ(top.Symbol, 1);
    EXPECT_EQ(top.Moves, 40);
    EXPECT_EQ(top.Time, 1234);
    EXPECT_EQ(top.Hints, 2);
}

TEST_F(RecordFile, DefaultDescriptorUsesTheCurrentFolder) {
    InFolder here(folder.Path);
    // With no descriptor the name comes from DefaultRecordFile, and the size check finds that file
    // in the test's folder.
    RecordTables tables;
    EXPECT_EQ(tables.GetFirstTable(), 0);
    EXPECT_EQ(ReadBytes(file).size(), 730u);
}

TEST_F(RecordFile, ResultsEnterEachTableByItsOwnKey) {
    struct Case {
        const char* what;
        int moves, time;
        std::vector<std::string> byMoves, byTime;
    };
    // Lower is better in both tables, and a sixth entry falls off the end. With 30 moves the new
    // result equals p3, takes place 3 and drops p5. With 51 moves and time 150 it misses the first
    // table, whose last value is 50, but enters the second between 100 and 200.
    const std::vector<Case> cases = {
        {"tie goes above",
         30,
         300,
         {"p1", "p2", "new", "p3", "p4"},
         {"p1", "p2", "new", "p3", "p4"}},
        {"better than all", 1, 1, {"new", "p1", "p2", "p3", "p4"}, {"new", "p1", "p2", "p3", "p4"}},
        {"time only", 51, 150, {"p1", "p2", "p3", "p4", "p5"}, {"p1", "new", "p2", "p3", "p4"}},
        {"neither", 60, 600, {"p1", "p2", "p3", "p4", "p5"}, {"p1", "p2", "p3", "p4", "p5"}},
        {"ties the last",
         50,
         500,
         {"p1", "p2", "p3", "p4", "new"},
         {"p1", "p2", "p3", "p4", "new"}},
        {"negative", -5, -5, {"new", "p1", "p2", "p3", "p4"}, {"new", "p1", "p2", "p3", "p4"}},
    };
    FillFive();
    for (const Case& c : cases) {
        // Loaded anew and never saved, so each case starts from the same five results.
        RecordTables tables(&desc);
        tables.AddResult(Entry("new", 2, c.moves, c.time));
        EXPECT_EQ(Names(tables.GetByMoves()), c.byMoves) << c.what;
        EXPECT_EQ(Names(tables.GetByTime()), c.byTime) << c.what;
    }
}

TEST_F(RecordFile, DefaultPlacesTakeResultsUpToTheirValues) {
    struct Case {
        int moves, time;
        bool inMoves, inTime;
    };
    // A default place counts as 999 moves and time 864000. An equal result goes above it and one
    // more is too many; the last case shows that each key is judged alone.
    const std::vector<Case> cases = {
        {999, 864000, true, true},
        {1000, 864001, false, false},
        {1000, 5, false, true},
    };
    for (const Case& c : cases) {
        RecordTables tables(&desc);
        tables.ClearTables(3);
        tables.AddResult(Entry("new", 1, c.moves, c.time));
        EXPECT_EQ(Names(tables.GetByMoves())[0] == "new", c.inMoves) << c.moves;
        EXPECT_EQ(Names(tables.GetByTime())[0] == "new", c.inTime) << c.time;
    }
}

TEST_F(RecordFile, ShortFileOverwritesOnlyWhatItCovers) {
    unsigned char first[73];
    EncodeEntry(Entry("First", 1, 11, 111), first);
    // Then 27 bytes of the second entry: its name only, without a terminator.
    Bytes bytes(73 + 27, 'B');
    std::copy(first, first + 73, bytes.begin());
    WriteBytes(file, bytes);

    RecordTables tables(&desc);
    EXPECT_STREQ(tables.GetByMoves()[0].Name, "First");
    EXPECT_EQ(tables.GetByMoves()[0].Moves, 11);
    // The name's first bytes come from the file, the rest of the default name after them.
    const RecordEntry& second = tables.GetByMoves()[1];
    // The default name is shorter than 27 characters, so zeros follow the last B and end the name
    // there. Moves lie beyond the 100 bytes and keep their default 999.
    EXPECT_EQ(std::string(second.Name), std::string(27, 'B'));
    EXPECT_EQ(second.Moves, 999);
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(IsDefault(tables.GetByMoves()[i])) << i;
    }
    for (const RecordEntry& e : tables.GetByTime()) {
        EXPECT_TRUE(IsDefault(e));
    }
    EXPECT_EQ(ReadBytes(file), bytes); // loading writes nothing
}

TEST_F(RecordFile, BytesAfterTheTablesStayAsTheyAre) {
    Bytes bytes(800, 0);
    // The 70 extra bytes count upwards from 218, which is 730 modulo 256, and wrap to 0 at index
    // 768, so a shifted or overwritten tail would not match.
    for (std::size_t i = 730; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i);
    }
    WriteBytes(file, bytes);
    {
        RecordTables tables(&desc);
        tables.ClearTables(3);
        ASSERT_TRUE(tables.SaveTables());
    }
    const Bytes after = ReadBytes(file);
    ASSERT_EQ(after.size(), 800u);
    EXPECT_EQ(Bytes(after.begin() + 730, after.end()), Bytes(bytes.begin() + 730, bytes.end()));
    // Proves that the save did rewrite the tables, whose first byte was 0 before.
    EXPECT_EQ(after[0], static_cast<unsigned char>(UnknownPlayerName[0]));
}

TEST_F(RecordFile, ClearingOneTableLeavesTheOther) {
    FillFive();
    const std::vector<std::string> five = {"p1", "p2", "p3", "p4", "p5"};
    const std::vector<std::string> none(5, "-");
    struct Case {
        int which;
        std::vector<std::string> byMoves, byTime;
    };
    // The argument works as a bit mask: 1 is the table by moves, 2 the table by time, 3 both, and
    // 0 clears nothing.
    const std::vector<Case> cases = {
        {0, five, five}, {1, none, five}, {2, five, none}, {3, none, none}};
    for (const Case& c : cases) {
        {
            RecordTables tables(&desc);
            tables.ClearTables(c.which);
            EXPECT_EQ(Names(tables.GetByMoves()), c.byMoves) << c.which;
            EXPECT_EQ(Names(tables.GetByTime()), c.byTime) << c.which;
        }
        // Nothing reaches the file until the tables are saved.
        RecordTables reread(&desc);
        EXPECT_EQ(Names(reread.GetByMoves()), five);
    }
    {
        RecordTables tables(&desc);
        tables.ClearTables(2);
        ASSERT_TRUE(tables.SaveTables());
    }
    RecordTables reread(&desc);
    EXPECT_EQ(Names(reread.GetByMoves()), five);
    EXPECT_EQ(Names(reread.GetByTime()), none);
}

TEST_F(RecordFile, ResettingAnEntryWritesOnlyTheDefaultName) {
    {
        RecordTables tables(&desc);
        tables.AddResult(Entry(std::string(59, 'L'), 1, 1, 1));
        ASSERT_TRUE(tables.SaveTables());
    }
    const Bytes stored = ReadBytes(file);
    EXPECT_EQ(stored[58], 'L');
    EXPECT_EQ(stored[59], 0); // 59 characters, the terminator in the 60th byte
    {
        RecordTables tables(&desc);
        tables.ClearTables(1);
        ASSERT_TRUE(tables.SaveTables());
    }
    const Bytes cleared = ReadBytes(file);
    // The size includes the terminator, which has to be written too or the old L's would still
    // belong to the name.
    const std::size_t n = sizeof UnknownPlayerName;
    EXPECT_EQ(Bytes(cleared.begin(), cleared.begin() + n),
              Bytes(UnknownPlayerName, UnknownPlayerName + n));
    // The rest of the old name stays behind the terminator, so two equal entries can differ in
    // their bytes and names must be compared only up to the terminator.
    EXPECT_EQ(Bytes(cleared.begin() + n, cleared.begin() + 59), Bytes(59 - n, 'L'));
}

TEST_F(RecordFile, WithoutAFileTheTablesWorkInMemory) {
    std::filesystem::create_directory(file); // a folder where the file should be
    RecordFileDesc missing{};
    std::strncpy(missing.FileName, "no/brelk.hst", sizeof missing.FileName - 1);
    // Two ways to have no file: the name belongs to a folder, or the path leads through a folder
    // that does not exist. Results still enter the tables, and only saving reports failure.
    for (const RecordFileDesc& d : {desc, missing}) {
        RecordTables tables(&d);
        EXPECT_FALSE(tables.HasFile());
        tables.AddResult(Entry("Solo", 1, 5, 5));
        EXPECT_EQ(Names(tables.GetByMoves())[0], "Solo");
        EXPECT_FALSE(tables.SaveTables());
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(RecordFile, DescriptorNameWithoutTerminatorIsNotReadPastItsEnd) {
    RecordFileDesc d;
    // Fills the whole field, leaving no zero to stop at. The file must be named by exactly 40
    // characters; reading on would give another name.
    std::memset(d.FileName, 'f', sizeof d.FileName);
    d.FirstTable = 1;
    InFolder here(folder.Path);
    RecordTables tables(&d);
    EXPECT_EQ(tables.GetFirstTable(), 1);
    EXPECT_TRUE(std::filesystem::exists(std::string(40, 'f')));
}

TEST_F(RecordFile, FailedSaveIsReportedAndKeepsTheFile) {
    FillFive();
    const Bytes old = ReadBytes(file);
    RecordTables tables(&desc);
    tables.AddResult(Entry("Full", 1, 5, 5));
    {
        // A limit of 100 bytes ends inside the second entry of 730 bytes. The block lifts it
        // before the file is compared.
        FileSizeLimit limit(100); // the disk fills up part-way through
        EXPECT_FALSE(tables.SaveTables());
    }
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_TRUE(NoTemporaryFiles(folder.Path));
}

// The writer run once on the old content, for what a good save leaves.
std::string WrittenBy(const std::string& file, const std::optional<std::string>& old,
                      const std::function<bool()>& write) {
    // Removing the file first makes an absent old content mean that no file exists when the writer
    // starts.
    std::filesystem::remove(file);
    if (old) {
        WriteBytes(file, *old);
    }
    EXPECT_TRUE(write());
    return ReadText(file);
}

TEST_F(RecordFile, EveryFailingCallOfASaveKeepsTheOldFileWhole) {
    FillFive();
    // Bytes after the tables, which every save keeps.
    const std::string old = ReadText(file) + std::string(70, '\x5A');
    // Loads the tables anew on each run, so repeating it on the same old content gives the same
    // bytes: "new" at place 2 in both tables.
    const auto save = [&] {
        RecordTables tables(&desc);
        tables.AddResult(Entry("new", 2, 15, 150));
        return tables.SaveTables();
    };
    const std::string written = WrittenBy(file, old, save);
    ASSERT_EQ(written.size(), 800u);
    ExpectEveryFaultLeavesAWholeFile({file, old, written, save});
}

TEST_F(RecordFile, FailingDiskAtTheFirstUseLeavesNoFileOrAWholeOne) {
    // The constructor does the writing here, and HasFile tells whether it succeeded.
    const auto firstUse = [&] {
        RecordTables tables(&desc);
        return tables.HasFile();
    };
    const std::string written = WrittenBy(file, std::nullopt, firstUse);
    ASSERT_EQ(written.size(), 730u);
    ExpectEveryFaultLeavesAWholeFile({file, std::nullopt, written, firstUse});
}

TEST_F(RecordFile, FileThatCannotBeWrittenIsLoadedAndOnlySavingFails) {
    FillFive();
    const std::vector<std::string> five = {"p1", "p2", "p3", "p4", "p5"};
    // HasFile is true for a file that can only be read, so it does not promise that a later
    // SaveTables will succeed.
    ExpectReadOnlyPlacesKeepTheFile(file, folder.Path, [&] {
        RecordTables tables(&desc);
        EXPECT_TRUE(tables.HasFile());
        EXPECT_EQ(Names(tables.GetByMoves()), five);
        tables.AddResult(Entry("new", 1, 1, 1));
        EXPECT_FALSE(tables.SaveTables());
    });
}

} // namespace
