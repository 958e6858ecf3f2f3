/*
 * These tests save and load TkvDat games and check the 283-byte file between them, often by
 * changing single bytes and loading the result. The bytes are 256 squares, then the move count at
 * 256, first side at 260, winning length at 264, clock at 268, five flags from 272, the last-move
 * marks from 277 and the crosses' hints at 281. A refused load must leave the game's Snapshot as
 * it was, and a failed save must leave the old file whole. Other tests set a save against full
 * disks, leftover temporary files, locks and another program's clean-up, which RacingCleanUp plays
 * by replacing the file-system calls.
 */
#include "faulty_calls.h"
#include "game_fixture.h"
#include "line_scan.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/file.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;

class SavedGame : public ::testing::Test {
protected:
    // A folder for each test, so that Names can be compared with the complete list of files a save
    // may leave.
    TempFolder folder;
    std::string file = folder / "game.kvs";
};

TEST_F(SavedGame, NewGameIsEmptyBoardAndNoMarks) {
    GameOptions options = AllAllowed;
    // With only skipping forbidden the three permission bytes read 1, 0, 1, so a permission stored
    // in its neighbour's place would show.
    options.Allowed[1] = 0;
    TkvDat game(&options);
    ASSERT_TRUE(game.Save(file));

    const Bytes bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 283u);
    // Covers the 256 squares and the four bytes of the move count. Offsets 260 to 271 are left to
    // the next test.
    for (int i = 0; i < 260; ++i) {
        EXPECT_EQ(bytes[i], 0) << "offset " << i;
    }
    const Bytes tail(bytes.begin() + 272, bytes.end());
    // People: crosses; allowed: undo, hints; marks none; no hints.
    EXPECT_EQ(tail, (Bytes{1, 0, 1, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
}

TEST_F(SavedGame, OverlappingCopiesOfFirstSideLengthAndClock) {
    GameOptions options = AllAllowed;
    options.FirstSide = 1;
    TkvDat game(&options);
    // 291 is 0x0123, which gives the clock two different non-zero bytes, 23 and 01, that can be
    // recognised in each copy.
    for (int i = 0; i < 291; ++i) {
        game.TickClock();
    }
    ASSERT_TRUE(game.Save(file));
    const Bytes bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 283u);
    // Each group of four starts with its own field and runs on into the ones that follow: 01 05 23
    // 01 is the first side, the length and two clock bytes, 05 23 01 00 starts at the length, and
    // 23 01 00 00 is the clock itself.
    EXPECT_EQ(Bytes(bytes.begin() + 260, bytes.begin() + 272),
              (Bytes{0x01, 0x05, 0x23, 0x01, 0x05, 0x23, 0x01, 0x00, 0x23, 0x01, 0x00, 0x00}));
}

TEST_F(SavedGame, RoundTripRestoresTheGameAndItsOptions) {
    TkvDat saved;
    PlaySomeMoves(saved);
    ASSERT_TRUE(saved.Save(file));

    TkvDat loaded;
    ASSERT_TRUE(loaded.Load(file));
    std::vector<std::int64_t> expected = Snapshot(saved);
    std::vector<std::int64_t> actual = Snapshot(loaded);
    // The noughts' hint count is not in the file: it starts again at 0.
    ASSERT_NE(saved.GetHintCount(1), 0);
    EXPECT_EQ(loaded.GetHintCount(1), 0);
    // Evens out the one value known to differ, so that the comparison still covers everything else
    // in the snapshot.
    expected[SnapshotNoughtsHints] = actual[SnapshotNoughtsHints] = 0;
    EXPECT_EQ(actual, expected);

    // Saving the loaded game gives the same file.
    const std::string again = folder / "again.kvs";
    ASSERT_TRUE(loaded.Save(again));
    EXPECT_EQ(ReadBytes(again), ReadBytes(file));
}

TEST_F(SavedGame, MultiByteValuesAreLittleEndian) {
    TkvDat game;
    ASSERT_TRUE(game.Save(file));
    Bytes bytes = ReadBytes(file);
    // A move count and clock over 16 bits, and the largest crosses' hint count the file holds.
    bytes[256] = 0x04;
    // Bytes 04 03 02 01 must read as 0x01020304. The board stays empty, so Load does not compare
    // the move count with the stones.
    bytes[257] = 0x03;
    bytes[258] = 0x02;
    bytes[259] = 0x01;
    bytes[268] = 0x78;
    bytes[269] = 0x56;
    bytes[270] = 0x34;
    bytes[271] = 0x12;
    // The hint count has two bytes and no sign: FF FF is 65535, not -1.
    bytes[281] = 0xFF;
    bytes[282] = 0xFF;
    WriteBytes(file, bytes);
    ASSERT_TRUE(game.Load(file));
    EXPECT_EQ(game.GetMoveCount(), 0x01020304);
    EXPECT_EQ(game.GetClock(), 0x12345678);
    EXPECT_EQ(game.GetHintCount(0), 65535);
}

TEST_F(SavedGame, ReplacesAnExistingFileWhole) {
    // Longer than a saved game, so writing over it without cutting it off would leave 1000 bytes.
    WriteBytes(file, Bytes(1000, 0xAB));
    TkvDat game;
    PlaySomeMoves(game);
    ASSERT_TRUE(game.Save(file));
    EXPECT_EQ(ReadBytes(file).size(), 283u);
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"game.kvs"});
}

TEST_F(SavedGame, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    const Bytes old(283, 0x01);
    WriteBytes(file, old);
    TkvDat game;
    PlaySomeMoves(game);
    {
        // The disk fills up part-way through the file.
        FileSizeLimit limit(100);
        EXPECT_FALSE(game.Save(file));
    }
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"game.kvs"});
}

TEST_F(SavedGame, EveryFailingCallKeepsTheOldFileWhole) {
    TkvDat before;
    PlaySomeMoves(before);
    ASSERT_TRUE(before.Save(file));
    const std::string old = ReadText(file);
    TkvDat game;
    PlaySomeMoves(game);
    // One more move makes the new file differ from the old one, so it can be told which of the two
    // a fault has left.
    game.PlaceMove(9, 9);
    const std::string other = folder / "other.kvs";
    // A save under another name gives the exact bytes a successful save must produce. It is
    // removed again so that the folder holds only the file under test.
    ASSERT_TRUE(game.Save(other));
    const std::string written = ReadText(other);
    std::filesystem::remove(other);
    ASSERT_NE(written, old);

    // Hands over the two contents that count as whole, old and new, and the save as a function
    // that can be run again for each fault.
    ExpectEveryFaultLeavesAWholeFile({file, old, written, [&] { return game.Save(file); }});
}

TEST_F(SavedGame, LeftoversOfKilledSavesAreRemovedAndNeverStopASave) {
    // What killed saves leave: one temporary file each, whatever their number, one of them
    // under this process's own number, and a link.
    for (int n = 0; n < 150; ++n) {
        WriteBytes(folder / ("game.kvs.~" + std::to_string(n) + ".tmp"), std::string(100, 'x'));
    }
    // This is the name the save picks for its own temporary file. The leftover there is longer
    // than a saved game, so bytes kept from it would show in the size.
    const std::string own = folder / ("game.kvs.~" + std::to_string(::getpid()) + ".tmp");
    WriteBytes(own, std::string(500, 'y'));
    // The link's target does not exist; the link itself has to go.
    std::filesystem::create_symlink(folder / "elsewhere", folder / "game.kvs.~150.tmp");
    // A save under way in another program holds its file; it and other names stay.
    const std::string held = folder / "game.kvs.~99999999.tmp";
    WriteBytes(held, std::string("partial"));
    // A flock lock belongs to the opened file, not to the process, so this second descriptor keeps
    // the save out just as another program's would.
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // Near misses of the pattern: no number, another game's file, and something behind the ending.
    for (const char* name : {"game.kvs.~x.tmp", "other.kvs.~1.tmp", "game.kvs.~1.tmp.keep"}) {
        WriteBytes(folder / name, std::string("mine"));
    }

    TkvDat game;
    PlaySomeMoves(game);
    EXPECT_TRUE(game.Save(file));
    EXPECT_EQ(ReadBytes(file).size(), 283u);
    EXPECT_EQ(Names(folder.Path), (std::vector<std::string>{
                                      "game.kvs", "game.kvs.~1.tmp.keep", "game.kvs.~99999999.tmp",
                                      "game.kvs.~x.tmp", "other.kvs.~1.tmp"}));
    ::close(holder);
    // Closing the holder has released the lock, so the same file now counts as a leftover and this
    // save removes it.
    EXPECT_TRUE(game.Save(file));
    EXPECT_FALSE(std::filesystem::exists(held));
}

// Another program's clean-up of leftovers that comes while a save is under way, just
// after the save has made its temporary file (before it could lock it) or just after it
// has closed it (before the rename). The clean-up removes the file if it can lock it, and
// may still hold it when the save goes on.
class RacingCleanUp {
public:
    enum class When { AfterOpen, AfterClose };

    // The replaced calls are plain functions without an object, so the state is static and only
    // one of these may exist at a time. The state is set before the calls are replaced, and Done
    // is cleared for each new case.
    RacingCleanUp(std::string temp, When when, bool keepsItsLock) {
        Temp = std::move(temp);
        At = when;
        KeepsLock = keepsItsLock;
        Done = false;
        CurrentFileSystemCalls().Open = Open;
        CurrentFileSystemCalls().Close = Close;
    }
    ~RacingCleanUp() {
        // The real calls come back first, then closing the kept descriptor lets go of its lock.
        // Holder returns to -1 so that the next object does not close that number again.
        CurrentFileSystemCalls() = RealFileSystemCalls();
        if (Holder >= 0) {
            ::close(Holder);
            Holder = -1;
        }
    }
    RacingCleanUp(const RacingCleanUp&) = delete;
    RacingCleanUp& operator=(const RacingCleanUp&) = delete;

    static inline bool Done = false; // the clean-up has come

private:
    static void CleanUp() {
        // Set before anything can fail, so the clean-up comes once per object even if it finds no
        // file.
        Done = true;
        // Uses the system's open directly and not the replaced call, so the clean-up does not set
        // off itself.
        const int cleaner = ::open(Temp.c_str(), O_RDONLY);
        if (cleaner < 0) {
            return;
        }
        // LOCK_NB makes a lock held by the save an immediate refusal. Waiting would never end,
        // since the save runs in this same thread.
        if (::flock(cleaner, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(Temp.c_str());
        }
        // The lock lives as long as the descriptor: kept in Holder it lasts until the destructor,
        // closed here it ends before the save goes on.
        if (KeepsLock) {
            Holder = cleaner;
        } else {
            ::close(cleaner);
        }
    }
    static int Open(const char* path, int flags, mode_t mode) {
        // The real open runs first, so the temporary file exists when the clean-up looks for it.
        const int fd = RealFileSystemCalls().Open(path, flags, mode);
        if (fd >= 0 && !Done && At == When::AfterOpen && Temp == path) {
            CleanUp();
        }
        return fd;
    }
    static int Close(int fd) {
        const int result = RealFileSystemCalls().Close(fd);
        // A descriptor does not tell its path, so the first close that happens while the temporary
        // file exists is taken as the moment. The real close has run by then, and with it any lock
        // on that descriptor has gone.
        if (!Done && At == When::AfterClose && std::filesystem::exists(Temp)) {
            CleanUp();
        }
        return result;
    }

    static inline std::string Temp;
    static inline When At = When::AfterOpen;
    static inline bool KeepsLock = false;
    static inline int Holder = -1;
};

TEST_F(SavedGame, AnotherProgramsCleanUpNeverSpoilsASaveUnderWay) {
    using When = RacingCleanUp::When;
    const struct {
        const char* what;
        When when;
        bool keepsItsLock;
    } cases[] = {
        {"before the lock, let go at once", When::AfterOpen, false},
        {"before the lock, still held", When::AfterOpen, true},
        {"between the close and the rename", When::AfterClose, false},
    };
    // Must match the name Save builds from the file and the process number; otherwise the clean-up
    // would wait for a file that never appears.
    const std::string temp = file + ".~" + std::to_string(::getpid()) + ".tmp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the result of the case before, so the size check below can only pass on this
        // case's own save.
        std::filesystem::remove(file);
        TkvDat game;
        PlaySomeMoves(game);
        {
            RacingCleanUp cleanUp(temp, c.when, c.keepsItsLock);
            EXPECT_TRUE(game.Save(file));
            // Without this check a case would also pass when the clean-up never came.
            EXPECT_TRUE(RacingCleanUp::Done);
        }
        EXPECT_EQ(ReadBytes(file).size(), 283u);
        EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"game.kvs"});
    }
}

TEST_F(SavedGame, ReplacingKeepsPermissionsAndLinks) {
    const std::string real = folder / "real.kvs";
    WriteBytes(real, Bytes(283, 0));
    std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    // A relative target is looked up from the link's own folder, so this names the file beside it.
    std::filesystem::create_symlink("real.kvs", file);
    TkvDat game;
    PlaySomeMoves(game);
    ASSERT_TRUE(game.Save(file));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // The contents changed behind the link: the save wrote to its target and did not put a new
    // file in the link's place.
    EXPECT_NE(ReadBytes(real), Bytes(283, 0));
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SavedGame, ReadOnlyFileIsNotReplaced) {
    TkvDat game;
    PlaySomeMoves(game);
    ASSERT_TRUE(game.Save(file));
    const Bytes old = ReadBytes(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // The game now differs from the file, so a save that went through would be seen in the bytes.
    game.PlaceMove(9, 9);
    {
        WithoutPermissionOverride asAPlayer;
        // A rename needs write permission on the folder only and would replace a read-only file,
        // so the refusal has to come from the file's own permissions.
        EXPECT_FALSE(game.Save(file));
        TkvDat loaded;
        EXPECT_TRUE(loaded.Load(file)) << "a file that cannot be written is read";
    }
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_TRUE(NoTemporaryFiles(folder.Path));
}

TEST_F(SavedGame, SaveFailsWhereNoFileCanBe) {
    TkvDat game;
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(game.Save(""));
    // The three failures are an empty name, a folder that does not exist and a name taken by a
    // directory. The last must neither replace the directory nor leave a temporary file beside it.
    EXPECT_FALSE(game.Save(folder / "missing/game.kvs"));
    EXPECT_FALSE(game.Save(folder / "taken"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    EXPECT_EQ(Names(folder.Path), std::vector<std::string>{"taken"});
}

TEST_F(SavedGame, LoadWithoutAFileChangesNothing) {
    TkvDat game;
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    EXPECT_FALSE(game.Load(""));
    EXPECT_FALSE(game.Load(folder / "none.kvs"));
    // A folder can be opened for reading on Linux but gives no bytes, so it has to fail like a
    // missing file.
    EXPECT_FALSE(game.Load(folder.Path.string()));
    EXPECT_EQ(Snapshot(game), before);
}

// A good file with crosses at (2, 3) and noughts at (5, 6) as the last moves, and a
// change made to it.
struct BadFile {
    const char* what;
    // Applied to a fresh GoodFile each time, so each case differs from a loadable file by its own
    // change alone.
    std::function<void(Bytes&)> spoil;
};

// Stones of a side on row y from column 0 on.
void PutRow(Bytes& b, int side, int y, int length) {
    for (int x = 0; x < length; ++x) {
        b[SquareIndex(x, y)] = static_cast<unsigned char>(side);
    }
}

Bytes GoodFile() {
    Bytes b(283, 0);
    // A square's offset is 16 times its row plus its column, so column 2 of row 3 is byte 50. The
    // marks below name the same two squares; a mark that does not lie on its side's stone is
    // refused.
    b[16 * 3 + 2] = 1;
    b[16 * 6 + 5] = 2;
    b[256] = 2;             // moves
    b[260] = 0;             // first side
    b[264] = 7;             // winning length
    b[268] = 50;            // clock
    b[272] = 1;             // a person plays crosses
    b[274] = 1;             // undo allowed
    // Each pair holds the crosses' value first and then the noughts': columns 2 and 5, rows 3 and
    // 6.
    b[277] = 2, b[278] = 5; // last-move columns
    b[279] = 3, b[280] = 6; // last-move rows
    return b;
}

TEST_F(SavedGame, LoadRefusesWhatSaveCannotWrite) {
    // Bytes with the top bit set stand for negative numbers: 0xF9 as a length is -7, and 0x80 in
    // the highest byte makes the move count negative. A mark is either wholly present or wholly
    // 0xFF, and at least one side needs a person. The good file's length is 7, so rows of 7 and of
    // 8 both count as won.
    const std::vector<BadFile> cases = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"one byte short", [](Bytes& b) { b.pop_back(); }},
        {"one byte long", [](Bytes& b) { b.push_back(0); }},
        {"cell 3", [](Bytes& b) { b[100] = 3; }},
        {"cell 0xFF", [](Bytes& b) { b[255] = 0xFF; }},
        {"first side 2", [](Bytes& b) { b[260] = 2; }},
        {"first side -1", [](Bytes& b) { b[260] = 0xFF; }},
        {"length 4", [](Bytes& b) { b[264] = 4; }},
        {"length 17", [](Bytes& b) { b[264] = 17; }},
        {"length -7", [](Bytes& b) { b[264] = 0xF9; }},
        {"negative moves", [](Bytes& b) { b[259] = 0x80; }},
        {"negative clock", [](Bytes& b) { b[271] = 0xFF; }},
        {"crosses flag 2", [](Bytes& b) { b[272] = 2; }},
        {"noughts flag 0xFF", [](Bytes& b) { b[273] = 0xFF; }},
        {"undo flag 2", [](Bytes& b) { b[274] = 2; }},
        {"hint flag 0x80", [](Bytes& b) { b[276] = 0x80; }},
        {"nobody plays", [](Bytes& b) { b[272] = 0; }},
        {"column 16", [](Bytes& b) { b[277] = 16; }},
        {"row 200", [](Bytes& b) { b[280] = 200; }},
        {"column none, row set", [](Bytes& b) { b[277] = 0xFF; }},
        {"row none, column set", [](Bytes& b) { b[280] = 0xFF; }},
        {"mark on an empty square", [](Bytes& b) { b[16 * 3 + 2] = 0; }},
        {"mark on the other side's stone", [](Bytes& b) { b[16 * 6 + 5] = 1; }},
        // Decided games, which can never end once resumed.
        {"crosses' line of its length", [](Bytes& b) { PutRow(b, 1, 0, 7); }},
        {"noughts' line longer than its length", [](Bytes& b) { PutRow(b, 2, 1, 8); }},
        {"full board",
         [](Bytes& b) {
             // Row 0 runs 1 1 2 2 and row 1 runs 2 2 1 1, so no line comes near 7 and the full
             // board is the only reason left for a refusal.
             for (int y = 0; y < BoardSize; ++y) {
                 for (int x = 0; x < BoardSize; ++x) {
                     // Pairs of stones, shifted from row to row: no three in a line.
                     b[SquareIndex(x, y)] = static_cast<unsigned char>((x / 2 + y) % 2 + 1);
                 }
             }
             // The pattern puts a cross at column 5 of row 6, since (5 / 2 + 6) % 2 + 1 is 1, but
             // a nought at row 7. The crosses' mark at column 2 of row 3 already lies on a cross.
             b[278] = 5, b[280] = 7; // the noughts' mark on a nought
         }},
    };
    TkvDat game;
    PlaySomeMoves(game);
    const auto before = Snapshot(game);
    for (const BadFile& c : cases) {
        Bytes bytes = GoodFile();
        c.spoil(bytes);
        WriteBytes(file, bytes);
        EXPECT_FALSE(game.Load(file)) << c.what;
        EXPECT_EQ(Snapshot(game), before) << c.what;
    }
}

TEST_F(SavedGame, LoadTakesTheReadFieldsAndIgnoresTheCopies) {
    Bytes bytes = GoodFile();
    // One stone short of the winning length, both sides: still undecided.
    PutRow(bytes, 1, 0, 6);
    PutRow(bytes, 2, 1, 6);
    // Noughts played by a person and skipping allowed, both 0 in the good file, so the checks
    // below can tell each flag from its neighbours.
    bytes[273] = 1;
    bytes[275] = 1;
    // The copies disagree with the fields they copy; only the fields count.
    for (int i = 261; i <= 263; ++i) {
        // Read together with these bytes, the first side would be far out of range and the load
        // refused; it must come from byte 260 alone.
        bytes[i] = 0xEE;
    }
    for (int i = 265; i <= 267; ++i) {
        bytes[i] = 0xEE;
    }
    WriteBytes(file, bytes);
    TkvDat game;
    ASSERT_TRUE(game.Load(file));
    // GetCell takes the row first, so the stone at column 2 of row 3 is GetCell(3, 2), while
    // GetMarkX gives the column.
    EXPECT_EQ(game.GetCell(3, 2), 1);
    EXPECT_EQ(game.GetCell(6, 5), 2);
    EXPECT_EQ(game.GetMoveCount(), 2);
    EXPECT_EQ(game.GetFirstSide(), 0);
    EXPECT_EQ(game.GetWinLength(), 7);
    EXPECT_EQ(game.GetClock(), 50);
    EXPECT_EQ(game.GetHumanPlays(0), 1);
    EXPECT_EQ(game.GetHumanPlays(1), 1);
    EXPECT_EQ(game.GetAllowed(0), 1);
    EXPECT_EQ(game.GetAllowed(1), 1);
    EXPECT_EQ(game.GetAllowed(2), 0);
    EXPECT_EQ(game.GetMarkX(0), 2);
    EXPECT_EQ(game.GetMarkY(0), 3);
    EXPECT_EQ(game.GetMarkX(1), 5);
    EXPECT_EQ(game.GetMarkY(1), 6);

    // The marks are the last moves: an undo takes exactly those two stones.
    PlayingHost host;
    game.SetHost(&host);
    game.Undo();
    EXPECT_EQ(game.GetCell(3, 2), 0);
    EXPECT_EQ(game.GetCell(6, 5), 0);
    EXPECT_EQ(game.GetMoveCount(), 0);
}

} // namespace
