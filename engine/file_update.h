#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

// Reading and replacing the game's three files: saved games, the settings file and the
// record file. A file is only ever read whole, or replaced whole: a reader never keeps it
// open for writing, so a file that can be read but not written is still read and used.

enum class FileRead {
    Read,    // the bytes are the file's content (up to the limit)
    Missing, // there is no file of that name
    Failed,  // there is one, but it could not be read (or it is no regular file)
};

// Reads at most `limit` bytes from the start of the file into `bytes`.
FileRead ReadWholeFile(const std::string& path, std::string& bytes,
                       std::size_t limit = static_cast<std::size_t>(-1));

// Makes `path` hold exactly `bytes`, so that whatever happens on the way (a full disk, a
// failing call, the process killed, a power cut) the name stands for the whole old file
// (or none) or the whole new one:
//
//   1. leftovers of earlier writers of the same name that were killed on the way
//      (`NAME.~N.tmp` that no living writer holds) are removed;
//   2. an existing file that may not be written is not replaced (false);
//   3. the bytes go into `NAME.~PID.tmp` beside it, which is locked (flock) from its
//      creation to its rename, given the old file's permissions, written, flushed to the
//      disk (fsync) and closed (when the old file's permissions cannot be read or given,
//      nothing is replaced);
//   4. it is renamed over `path`, and the folder is flushed to the disk, after which the
//      new file counts as written.
//
// False when anything fails; the temporary file is then removed and `path` is as it was,
// except when only the last step fails: the new file is then in place but may not survive
// a power cut, and the caller is told so. A symbolic link at `path` stays; the file it
// points to is replaced.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The system calls through which files are read and replaced. The game uses the real
// ones; a test puts others in their place to make any one of them fail.
struct FileSystemCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    ssize_t (*Write)(int fd, const void* data, std::size_t size);
    int (*Fsync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char* from, const char* to);
    int (*Stat)(const char* path, struct stat* status); // of the file to be replaced
    int (*Fchmod)(int fd, mode_t mode);                 // the old file's mode on the new one
};

// The calls in use, to be changed by tests only.
FileSystemCalls& CurrentFileSystemCalls();
// The real calls of the system.
const FileSystemCalls& RealFileSystemCalls();
