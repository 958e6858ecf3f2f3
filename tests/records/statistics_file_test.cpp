// The players' statistics and their file brelk.stt (no Qt), on real files: the format
// read back exactly as written and nothing else taken, an unreadable file kept aside
// under a free name and never written over, and saves as whole as the other files'.
#include "faulty_calls.h"
#include "game_statistics.h"
#include "statistics_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using O = GameOutcome;

// Statistics with a few counts in different places.
GameStatistics Sample() {
    // The two wins share one place, so a count above 1 is seen. With the other three games, each
    // strength from 1 to 4 and each of the four outcomes occurs at least once.
    GameStatistics s;
    s.Add(1, Crosses, O::Won);
    s.Add(1, Crosses, O::Won);
    s.Add(2, Noughts, O::Lost);
    s.Add(3, Crosses, O::Drawn);
    s.Add(4, Noughts, O::Unfinished);
    return s;
}

// The exact bytes Sample() must encode to: the header, then for each strength the line of crosses
// and the line of noughts. After the strength and the side come the counts of won, lost, drawn and
// unfinished games. The side sign of noughts is itself a 0, so the lost game of strength 2 reads
// "2 0 0 1 0 0": strength, side, then 0 1 0 0. Each count line here is 12 bytes with its line
// feed, which the cases that cut the text rely on.
const std::string SampleText = "stavorin statistics 1\n"
                               "1 X 2 0 0 0\n"
                               "1 0 0 0 0 0\n"
                               "2 X 0 0 0 0\n"
                               "2 0 0 1 0 0\n"
                               "3 X 0 0 1 0\n"
                               "3 0 0 0 0 0\n"
                               "4 X 0 0 0 0\n"
                               "4 0 0 0 0 1\n";

TEST(GameStatistics, CountsByStrengthSideAndOutcome) {
    const GameStatistics s = Sample();
    EXPECT_EQ(s.Get(1, Crosses, O::Won), 2u);
    EXPECT_EQ(s.Get(1, Noughts, O::Won), 0u) << "the sides are counted apart";
    EXPECT_EQ(s.Get(2, Crosses, O::Lost), 0u) << "the strengths are counted apart";
    EXPECT_EQ(s.Get(2, Noughts, O::Lost), 1u);
    // Total adds one outcome up over all strengths and both sides; here both wins come from a
    // single place.
    EXPECT_EQ(s.Total(O::Won), 2u);
    EXPECT_EQ(s.Total(O::Unfinished), 1u);
}

TEST(GameStatistics, EveryStrengthSideAndOutcomeHasItsOwnCount) {
    // One game in each place in turn: it shows there alone, in its own line of the file
    // (strengths in turn, crosses first) and its own column; LineOf names that line.
    const std::vector<std::string> lines = {"1 X", "1 0", "2 X", "2 0", "3 X", "3 0", "4 X", "4 0"};
    for (const Strength level : EveryStrength) {
        for (const Side side : BothSides) {
            // The casts need the outcomes to be numbered from 0 in the order of the file's
            // columns; an outcome moved in the enum would put its 1 in another column of the text
            // below.
            for (int o = 0; o < GameStatistics::Outcomes; ++o) {
                SCOPED_TRACE(testing::Message() << level.Number() << ' ' << side << ' ' << o);
                GameStatistics s;
                s.Add(level, side, static_cast<O>(o));
                for (const Strength l : EveryStrength) {
                    for (const Side d : BothSides) {
                        for (int other = 0; other < GameStatistics::Outcomes; ++other) {
                            // True at one place of the whole grid, so a game that leaks into a
                            // neighbouring count fails as surely as one that is lost.
                            const bool here = l == level && d == side && other == o;
                            EXPECT_EQ(s.Get(l, d, static_cast<O>(other)), here ? 1u : 0u);
                        }
                    }
                }
                EXPECT_EQ(s.Total(static_cast<O>(o)), 1u);

                const std::string mine =
                    std::to_string(level.Number()) + (side == Crosses ? " X" : " 0");
                EXPECT_EQ(lines[static_cast<std::size_t>(GameStatistics::LineOf(level, side))],
                          mine)
                    << "the dialog's rows go in the file's order";
                // The expected text is put together here without Encode, so a swap made alike in
                // Encode and Decode cannot hide. For strength 3, crosses and o = 2 the line
                // becomes "3 X 0 0 1 0".
                std::string text = "stavorin statistics 1\n";
                for (const std::string& line : lines) {
                    text += line;
                    for (int column = 0; column < GameStatistics::Outcomes; ++column) {
                        text += line == mine && column == o ? " 1" : " 0";
                    }
                    text += "\n";
                }
                EXPECT_EQ(s.Encode(), text);
                // Decode gives an optional, and an empty one never equals s, so a refusal fails
                // here too.
                EXPECT_EQ(GameStatistics::Decode(text), s);
            }
        }
    }
}

TEST(GameStatistics, EncodesTheDocumentedText) {
    EXPECT_EQ(Sample().Encode(), SampleText);
    EXPECT_EQ(GameStatistics::Decode(SampleText), Sample());
}

TEST(GameStatistics, LargestCountsFitAndStay) {
    GameStatistics s;
    // Counting to the limit one by one would take long: the largest file is read in.
    std::string text = "stavorin statistics 1\n";
    for (int level = 1; level <= 4; ++level) {
        for (const char* side : {" X", " 0"}) {
            text += std::to_string(level) + side;
            for (int o = 0; o < 4; ++o) {
                text += " 999999999";
            }
            text += "\n";
        }
    }
    EXPECT_EQ(text.size(), GameStatistics::MaxFileSize);
    const std::optional<GameStatistics> full = GameStatistics::Decode(text);
    ASSERT_TRUE(full);
    s = *full;
    // One more game on a full count must neither wrap nor reach ten digits: Decode refuses a
    // ten-digit count, so the saved file would be unreadable at the next start.
    s.Add(4, Noughts, O::Won);
    EXPECT_EQ(s.Get(4, Noughts, O::Won), GameStatistics::MaxCount) << "a full count stays full";
    EXPECT_EQ(s.Encode(), text);
    // Eight full counts make 7,999,999,992, more than 32 bits hold, so the sum needs a wider type
    // than one count does.
    EXPECT_EQ(s.Total(O::Won), 8u * GameStatistics::MaxCount);
}

TEST(GameStatistics, DecodeTakesNothingButTheExactFormat) {
    // Each case changes the good text in one way.
    const auto with = [](const std::string& from, const std::string& to) {
        std::string text = SampleText;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        // A std::string and not a plain pointer, because the case with a zero byte would otherwise
        // end at that byte.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"the header only", "stavorin statistics 1\n"},
        {"another version", with("statistics 1", "statistics 2")},
        {"another header", with("stavorin", "Stavorin")},
        {"a line missing", SampleText.substr(0, SampleText.size() - 12)},
        {"no last line feed", SampleText.substr(0, SampleText.size() - 1)},
        {"a line more", SampleText + "4 0 0 0 0 0\n"},
        {"an empty line after", SampleText + "\n"},
        {"lines out of order", with("1 X 2 0 0 0\n1 0", "1 0 2 0 0 0\n1 X")},
        {"a strength out of range", with("4 0 0 0 0 1", "5 0 0 0 0 1")},
        {"a side letter", with("1 X 2", "1 x 2")},
        {"a count missing", with("1 X 2 0 0 0", "1 X 2 0 0")},
        {"a count more", with("1 X 2 0 0 0", "1 X 2 0 0 0 0")},
        {"a sign", with("1 X 2", "1 X +2")},
        {"a negative count", with("1 X 2", "1 X -2")},
        {"a leading zero", with("1 X 2", "1 X 02")},
        {"ten digits", with("1 X 2", "1 X 1000000000")},
        {"two spaces", with("1 X 2", "1 X  2")},
        {"a tab", with("1 X 2", "1 X\t2")},
        {"carriage returns", with("1\n", "1\r\n")},
        {"a zero byte", with("3 X", std::string("3\0X", 3))},
        {"longer than any good file", SampleText + std::string(GameStatistics::MaxFileSize, ' ')},
    };
    // A refusal is an empty optional. Cutting 12 bytes takes off the whole last line, while
    // cutting 1 takes only its line feed, so the two cases fail for different reasons.
    for (const auto& c : cases) {
        EXPECT_FALSE(GameStatistics::Decode(c.text)) << c.what;
    }
}

// Each test works in a temporary folder of its own, made the current one, so bare names such as
// brelk.stt.bad and the full path in file lead to the same place. Members are built in the order
// written and destroyed in reverse: folder must stay ahead of here, which uses its path.
class StatisticsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    InFolder here{folder.Path};
    std::string file = folder / "brelk.stt";
    // Starts with games in it, so that a test can see Load empty it when there is nothing to read.
    GameStatistics counts = Sample();
};

TEST_F(StatisticsFileTest, SavedCountsAreReadBack) {
    StatisticsFile stt;
    EXPECT_EQ(stt.GetPath(), "brelk.stt") << "beside brelk.ini, in the current folder";
    EXPECT_EQ(stt.Load(counts).Result, StatisticsRead::Missing);
    EXPECT_EQ(counts, GameStatistics()) << "no file: counting starts from nothing";
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading makes no file";

    ASSERT_TRUE(stt.Save(Sample()));
    EXPECT_EQ(ReadText(file), SampleText);
    GameStatistics read;
    // A fresh object reads the file, so the counts can come only from the disk and not from
    // something stt kept.
    const StatisticsLoad load = StatisticsFile().Load(read);
    EXPECT_EQ(load.Result, StatisticsRead::Read);
    EXPECT_EQ(read, Sample());
    // The file is alone in the folder: a finished save leaves no helper file behind.
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"brelk.stt"});
}

TEST_F(StatisticsFileTest, UnreadableFileIsKeptAsideUnderAFreeName) {
    // Takes the first name for files kept aside, so Load has to go on to the next one,
    // brelk.stt.bad2.
    WriteBytes("brelk.stt.bad", std::string("an earlier one"));
    WriteBytes(file, std::string("stavorin statistics 1\n1 X lots\n"));
    StatisticsFile stt;
    const StatisticsLoad load = stt.Load(counts);
    EXPECT_EQ(load.Result, StatisticsRead::Unreadable);
    EXPECT_EQ(load.KeptAs, "brelk.stt.bad2");
    EXPECT_EQ(counts, GameStatistics()) << "counting starts again";
    EXPECT_EQ(ReadText("brelk.stt.bad"), "an earlier one") << "never written over";
    EXPECT_EQ(ReadText("brelk.stt.bad2"), "stavorin statistics 1\n1 X lots\n");
    // The file is moved, not copied, which frees its name for the next save.
    EXPECT_FALSE(std::filesystem::exists(file));

    counts.Add(2, Crosses, O::Won);
    ASSERT_TRUE(stt.Save(counts));
    GameStatistics read;
    EXPECT_EQ(StatisticsFile().Load(read).Result, StatisticsRead::Read);
    EXPECT_EQ(read, counts);
}

TEST_F(StatisticsFileTest, FileThatCannotBeOpenedIsKeptAsideToo) {
    WriteBytes(file, SampleText);
    // Without any permission the file cannot be opened, yet it can still be renamed, since that
    // needs write permission on the folder only.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    StatisticsLoad load;
    {
        // Only the load runs under this guard; load is declared outside the block so that its
        // result outlives it.
        WithoutPermissionOverride asAPlayer;
        load = StatisticsFile().Load(counts);
    }
    EXPECT_EQ(load.Result, StatisticsRead::Unreadable);
    EXPECT_EQ(load.KeptAs, "brelk.stt.bad");
    // Only its presence is checked: the moved file keeps its lack of permissions, so reading its
    // text could fail.
    EXPECT_TRUE(std::filesystem::exists("brelk.stt.bad"));
}

TEST_F(StatisticsFileTest, UnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    const std::string bad = "not statistics";
    WriteBytes(file, bad);
    const auto before = std::filesystem::status(folder.Path).permissions();
    // The folder can still be listed and its files opened, but no entry can be made, renamed or
    // removed, so the bad file is read and then cannot be moved.
    std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    StatisticsFile stt;
    {
        WithoutPermissionOverride asAPlayer;
        const StatisticsLoad load = stt.Load(counts);
        EXPECT_EQ(load.Result, StatisticsRead::Unreadable);
        // An empty KeptAs beside Unreadable says that the file is still in its old place.
        EXPECT_EQ(load.KeptAs, "");
        counts.Add(1, Crosses, O::Won);
        EXPECT_FALSE(stt.Save(counts));
    }
    // Given back before the checks, so that the later save and the removal of the folder can work.
    std::filesystem::permissions(folder.Path, before);
    EXPECT_EQ(ReadText(file), bad);
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"brelk.stt"});

    // The folder writable again, the next save moves the file aside and writes.
    ASSERT_TRUE(stt.Save(counts));
    EXPECT_EQ(ReadText("brelk.stt.bad"), bad);
    EXPECT_EQ(ReadText(file), counts.Encode());
}

TEST_F(StatisticsFileTest, NoFreeNameLeavesTheFileInPlace) {
    WriteBytes(file, std::string("bad"));
    // Fills all the names Load may try: n = 1 is brelk.stt.bad, n = 2 is brelk.stt.bad2 and so on.
    // Each file holds its own number, so one written over would show.
    for (int n = 1; n <= StatisticsFile::KeepAsideNames; ++n) {
        WriteBytes("brelk.stt.bad" + (n == 1 ? std::string() : std::to_string(n)),
                   std::to_string(n));
    }
    StatisticsFile stt;
    EXPECT_EQ(stt.Load(counts).KeptAs, "");
    // The folder is writable here, so the refusal comes from StatisticsFile itself and not from
    // the system.
    EXPECT_FALSE(stt.Save(counts));
    EXPECT_EQ(ReadText(file), "bad");
    EXPECT_EQ(ReadText("brelk.stt.bad7"), "7");
}

TEST_F(StatisticsFileTest, EveryFailingCallOfASaveKeepsTheOldFileWhole) {
    StatisticsFile stt;
    // One game more than counts, so the old and the new text differ and the file shows which of
    // them it holds.
    GameStatistics more = counts;
    more.Add(3, Noughts, O::Lost);
    ExpectEveryFaultLeavesAWholeFile(
        {file, counts.Encode(), more.Encode(), [&] { return stt.Save(more); }});
    // The same faults with no file there before, given as nullopt: the outcome may then be no
    // file, but not a part of one.
    ExpectEveryFaultLeavesAWholeFile(
        {file, std::nullopt, more.Encode(), [&] { return stt.Save(more); }});
}

TEST_F(StatisticsFileTest, ReadOnlyPlacesKeepTheFile) {
    WriteBytes(file, SampleText);
    ExpectReadOnlyPlacesKeepTheFile(file, folder.Path, [&] {
        // Made anew at each call, so nothing remembered from one read-only place affects the next.
        StatisticsFile stt;
        GameStatistics read;
        EXPECT_EQ(stt.Load(read).Result, StatisticsRead::Read);
        EXPECT_EQ(read, Sample()) << "a file that cannot be written is still read";
        // Changes the counts first, so a save that went through by mistake would alter the file's
        // text.
        read.Add(1, Noughts, O::Drawn);
        EXPECT_FALSE(stt.Save(read));
    });
}

} // namespace
