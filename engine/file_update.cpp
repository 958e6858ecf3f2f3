#include "file_update.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int RealOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

const FileSystemCalls RealCalls = {RealOpen, ::write, ::fsync, ::close, ::rename, ::stat, ::fchmod};
FileSystemCalls Calls = RealCalls;

// The part before the name, "." for a name without a folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "NAME.~N.tmp" with N a non-empty run of digits: a temporary file of a writer of NAME.
bool IsTempNameOf(std::string_view name, std::string_view target) {
    constexpr std::string_view Prefix = ".~";
    constexpr std::string_view Suffix = ".tmp";
    if (name.size() <= target.size() + Prefix.size() + Suffix.size() ||
        name.substr(0, target.size()) != target ||
        name.substr(target.size(), Prefix.size()) != Prefix ||
        name.substr(name.size() - Suffix.size()) != Suffix) {
        return false;
    }
    const std::string_view digits = name.substr(
        target.size() + Prefix.size(), name.size() - target.size() - Prefix.size() - Suffix.size());
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A writer holds a lock on its temporary file until it is done with it, and a killed
// writer's lock goes with it. So a temporary file that can be locked has been left by a
// writer that no longer runs, and anything else of that pattern that is no regular file
// is no writer's. Both are removed; one that a living writer holds is left to it.
void RemoveLeftovers(const std::string& folder, const std::string& target) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempNameOf(name, target)) {
            continue;
        }
        const std::string path = it->path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISREG(st.st_mode)) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) {
                continue;
            }
            // Only a file this cleaner could lock is known to be nobody's: a file system
            // that cannot lock at all leaves the file where it is.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                ::unlink(path.c_str());
            }
            ::close(fd);
        } else if (!S_ISDIR(st.st_mode)) {
            ::unlink(path.c_str());
        }
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = Calls.Write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes the folder's entries, so that the rename outlives a power cut. A folder that
// cannot be opened for reading (write and search permission only) or a file system that
// cannot flush folders leaves nothing more to do.
bool SyncFolder(const std::string& folder) {
    const int fd = Calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return errno == EACCES || errno == EPERM;
    }
    const bool synced = Calls.Fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    Calls.Close(fd);
    return synced;
}

// The file a symbolic link at path leads to, or path itself.
std::string ResolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Whether fd is still the file that stands under path.
bool StandsAt(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// How many times a writer makes its temporary file anew when another writer's clean-up
// took the one it had made before it could lock it.
constexpr int TempAttempts = 8;

// Creates the temporary file and locks it: -1 when it cannot be made. Between the
// creation and the lock another writer's clean-up may lock the file and remove it, so
// the lock must be had, and the file locked must still be the one of that name; when
// not, the file is made anew. On a file system that cannot lock at all the file is used
// without a lock (the clean-up cannot lock it either, and so leaves it alone).
int CreateLockedTemp(const std::string& temp) {
    for (int attempt = 0; attempt < TempAttempts; ++attempt) {
        const int fd =
            Calls.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            return -1;
        }
        int locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR) {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        }
        const bool lockable = locked == 0 || errno == EWOULDBLOCK;
        if ((locked == 0 || !lockable) && StandsAt(fd, temp)) {
            return fd;
        }
        // Held by a clean-up, or removed by one: the next attempt makes a new file.
        Calls.Close(fd);
        ::usleep(1000);
    }
    return -1;
}

} // namespace

FileSystemCalls& CurrentFileSystemCalls() {
    return Calls;
}

const FileSystemCalls& RealFileSystemCalls() {
    return RealCalls;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    const int fd = Calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[4096];
    while (ok && bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    Calls.Close(fd);
    if (!ok) {
        bytes.clear();
        return FileRead::Failed;
    }
    return FileRead::Read;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return false;
    }
    const std::string target = ResolvedTarget(path);
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    if (name.empty()) {
        return false;
    }
    RemoveLeftovers(folder, name);

    // A file that may not be written is not replaced, though its folder would allow it.
    struct stat old {};
    const bool exists = Calls.Stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return false; // a file that may be there, with permissions that cannot be kept
    }
    if (exists &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
        return false;
    }

    // One name per process: a leftover of that name can only be an earlier, killed
    // process's of the same number, and is written over.
    const std::string temp = target + ".~" + std::to_string(::getpid()) + ".tmp";
    // Locked until it is renamed, so that no other writer takes it for a leftover.
    const int fd = CreateLockedTemp(temp);
    if (fd < 0) {
        return false;
    }
    // A new file that cannot keep the old one's permissions does not replace it.
    const bool moded = !exists || Calls.Fchmod(fd, old.st_mode & 07777) == 0;
    const bool written = moded && WriteAll(fd, bytes) && Calls.Fsync(fd) == 0;
    // The lock belongs to the open file, not to fd: a second descriptor keeps it from the
    // checked close to the rename.
    const int keeper = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const bool closed = Calls.Close(fd) == 0;
    const bool renamed = written && closed && Calls.Rename(temp.c_str(), target.c_str()) == 0;
    if (!renamed) {
        ::unlink(temp.c_str());
    }
    if (keeper >= 0) {
        ::close(keeper);
    }
    return renamed && SyncFolder(folder);
}
