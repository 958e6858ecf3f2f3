#pragma once

#include <fstream>
#include <string>

// How a file-owning object came by its file.
enum class FileOpening {
    Opened,      // an existing file, open for update
    Created,     // there was none; a new, empty file is open
    Unavailable, // none could be opened or created; the object works without a file
};

// Opens path for reading and writing in binary mode, or creates it when no file of that
// name exists. A file that exists but cannot be opened for update is left alone, never
// truncated.
FileOpening OpenForUpdate(std::fstream& file, const std::string& path);
