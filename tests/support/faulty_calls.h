#pragma once

#include "file_update.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Faults of the file system for the writers of the game's files: the system calls
// through which files are read and replaced are counted, and one of them can be made to
// fail, as on a full or failing disk.

enum class Call { Open, Write, Fsync, Close, Rename, Stat, Fchmod };
inline constexpr Call AllCalls[] = {Call::Open,   Call::Write, Call::Fsync, Call::Close,
                                    Call::Rename, Call::Stat,  Call::Fchmod};
inline constexpr int CallKinds = sizeof AllCalls / sizeof AllCalls[0];

inline const char* CallName(Call c) {
    switch (c) {
    case Call::Open:
        return "open";
    case Call::Write:
        return "write";
    case Call::Fsync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Rename:
        return "rename";
    case Call::Stat:
        return "stat";
    case Call::Fchmod:
        return "fchmod";
    }
    return "?";
}

// While it lives, the calls go through it: the failAt-th call (from 1) of the given kind
// fails with the error, and no write passes more than writeLimit bytes (0: no limit).
class FaultyCalls {
public:
    explicit FaultyCalls(Call kind = Call::Open, int failAt = 0, int error = EIO,
                         std::size_t writeLimit = 0)
        : Kind(kind), FailAt(failAt), Error(error), WriteLimit(writeLimit) {
        Active() = this;
        CurrentFileSystemCalls() = {FaultyOpen,   FaultyWrite, FaultyFsync, FaultyClose,
                                    FaultyRename, FaultyStat,  FaultyFchmod};
    }
    ~FaultyCalls() {
        CurrentFileSystemCalls() = RealFileSystemCalls();
        Active() = nullptr;
    }
    FaultyCalls(const FaultyCalls&) = delete;
    FaultyCalls& operator=(const FaultyCalls&) = delete;

    int Count(Call c) const { return Counts[static_cast<int>(c)]; }
    // The planned failure happened, and whether it concerned a folder.
    bool Failed() const { return HasFailed; }
    bool FailedOnFolder() const { return OnFolder; }

private:
    static FaultyCalls*& Active() {
        static FaultyCalls* active = nullptr;
        return active;
    }
    // Counts the call; true when it is to fail (errno is then set).
    bool Fails(Call c, bool onFolder) {
        if (++Counts[static_cast<int>(c)] != FailAt || c != Kind) {
            return false;
        }
        HasFailed = true;
        OnFolder = onFolder;
        errno = Error;
        return true;
    }
    static bool IsFolder(int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    }
    static int FaultyOpen(const char* path, int flags, mode_t mode) {
        std::error_code ec;
        if (Active()->Fails(Call::Open, std::filesystem::is_directory(path, ec))) {
            return -1;
        }
        return RealFileSystemCalls().Open(path, flags, mode);
    }
    static ssize_t FaultyWrite(int fd, const void* data, std::size_t size) {
        FaultyCalls& self = *Active();
        if (self.Fails(Call::Write, false)) {
            return -1;
        }
        if (self.WriteLimit != 0) {
            size = std::min(size, self.WriteLimit);
        }
        return RealFileSystemCalls().Write(fd, data, size);
    }
    static int FaultyFsync(int fd) {
        return Active()->Fails(Call::Fsync, IsFolder(fd)) ? -1 : RealFileSystemCalls().Fsync(fd);
    }
    static int FaultyClose(int fd) {
        // The file is closed all the same, as the system does when close reports an error.
        const bool fails = Active()->Fails(Call::Close, IsFolder(fd));
        const int result = RealFileSystemCalls().Close(fd);
        if (fails) {
            errno = Active()->Error;
            return -1;
        }
        return result;
    }
    static int FaultyRename(const char* from, const char* to) {
        return Active()->Fails(Call::Rename, false) ? -1 : RealFileSystemCalls().Rename(from, to);
    }
    static int FaultyStat(const char* path, struct stat* status) {
        return Active()->Fails(Call::Stat, false) ? -1 : RealFileSystemCalls().Stat(path, status);
    }
    static int FaultyFchmod(int fd, mode_t mode) {
        return Active()->Fails(Call::Fchmod, false) ? -1 : RealFileSystemCalls().Fchmod(fd, mode);
    }

    Call Kind;
    int FailAt;
    int Error;
    std::size_t WriteLimit;
    int Counts[CallKinds]{};
    bool HasFailed = false;
    bool OnFolder = false;
};

// While it lives, the process (as root, too) obeys the permission bits of files and
// folders: the capabilities that override them are out of its effective set.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        ::syscall(SYS_capget, &Header, Saved);
        __user_cap_data_struct reduced[2] = {Saved[0], Saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        }
        ::syscall(SYS_capset, &Header, reduced);
    }
    ~WithoutPermissionOverride() { ::syscall(SYS_capset, &Header, Saved); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
};

// No temporary file of a writer is left in the folder.
inline bool NoTemporaryFiles(const std::filesystem::path& folder) {
    const std::vector<std::string> names = Names(folder);
    return std::none_of(names.begin(), names.end(), [](const std::string& name) {
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
    });
}

// Runs `use` twice as a player without write permission: with the file read-only, then
// with its folder read-only, each given back its permissions afterwards. The file must
// then be as it was, and no temporary file left beside it.
inline void ExpectReadOnlyPlacesKeepTheFile(const std::string& file,
                                            const std::filesystem::path& folder,
                                            const std::function<void()>& use) {
    namespace fs = std::filesystem;
    const std::string old = ReadText(file);
    const std::pair<fs::path, fs::perms> places[] = {
        {file, fs::perms::owner_read},
        {folder, fs::perms::owner_read | fs::perms::owner_exec},
    };
    for (const auto& [path, perms] : places) {
        SCOPED_TRACE("read-only " + path.string());
        const fs::perms before = fs::status(path).permissions();
        fs::permissions(path, perms);
        {
            WithoutPermissionOverride asAPlayer;
            use();
        }
        fs::permissions(path, before);
        EXPECT_EQ(ReadText(file), old);
        EXPECT_TRUE(NoTemporaryFiles(folder));
    }
}

// One of the game's writers, to be tried against every fault.
struct Writer {
    std::string file;                      // the file it writes
    std::optional<std::string> old;        // what the file holds before; none: no file
    std::string written;                   // what it holds after a good write
    std::function<bool()> write;           // the writer; its result
    std::function<void()> prepare = [] {}; // anything more to put in place before each try
};

// Makes each call the writer makes fail in turn, and sees that every failure is reported
// and leaves the old file whole (or none), and no temporary file; a failure of the very
// last step, the flush of the folder, is reported with the new file already in place. A
// failed close of a file that was only read, or of the folder, changes nothing. Writes cut
// short by the system are carried on to the end. The old file is its owner's alone (0600),
// and so is whatever stands under its name afterwards.
inline void ExpectEveryFaultLeavesAWholeFile(const Writer& w) {
    constexpr auto Private =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const std::filesystem::path folder = std::filesystem::path(w.file).parent_path();
    const auto reset = [&] {
        std::error_code ec;
        std::filesystem::remove(w.file, ec);
        if (w.old) {
            WriteBytes(w.file, *w.old);
            std::filesystem::permissions(w.file, Private);
        }
        w.prepare();
    };
    // An old file's permissions stay, whether it is replaced or kept.
    const auto keptPermissions = [&] {
        return !w.old || !std::filesystem::exists(w.file) ||
               std::filesystem::status(w.file).permissions() == Private;
    };
    const auto content = [&]() -> std::optional<std::string> {
        if (!std::filesystem::exists(w.file)) {
            return std::nullopt;
        }
        return ReadText(w.file);
    };

    reset();
    int counts[CallKinds]{};
    {
        FaultyCalls counting;
        ASSERT_TRUE(w.write());
        for (const Call c : AllCalls) {
            counts[static_cast<int>(c)] = counting.Count(c);
        }
    }
    ASSERT_EQ(content(), w.written);
    ASSERT_TRUE(keptPermissions());
    ASSERT_GE(counts[static_cast<int>(Call::Write)], 1);
    ASSERT_GE(counts[static_cast<int>(Call::Rename)], 1);

    for (const Call c : AllCalls) {
        for (int n = 1; n <= counts[static_cast<int>(c)]; ++n) {
            const std::string where = std::string(CallName(c)) + " #" + std::to_string(n);
            reset();
            bool result = false;
            bool onFolder = false;
            {
                FaultyCalls faulty(c, n, c == Call::Write ? ENOSPC : EIO);
                result = w.write();
                ASSERT_TRUE(faulty.Failed()) << where;
                onFolder = faulty.FailedOnFolder();
            }
            if (result) {
                EXPECT_EQ(c, Call::Close) << where << ": a failure went unreported";
                EXPECT_EQ(content(), w.written) << where;
            } else if (onFolder) {
                EXPECT_EQ(content(), w.written) << where;
            } else {
                EXPECT_EQ(content(), w.old) << where;
            }
            EXPECT_TRUE(NoTemporaryFiles(folder)) << where;
            EXPECT_TRUE(keptPermissions()) << where;
        }
    }

    reset();
    {
        FaultyCalls shortWrites(Call::Open, 0, 0, 7);
        EXPECT_TRUE(w.write());
    }
    EXPECT_EQ(content(), w.written);
    EXPECT_TRUE(NoTemporaryFiles(folder));
    EXPECT_TRUE(keptPermissions());
}
