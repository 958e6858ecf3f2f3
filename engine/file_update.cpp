#include "file_update.h"

#include <filesystem>
#include <system_error>

FileOpening OpenForUpdate(std::fstream& file, const std::string& path) {
    constexpr auto binary = std::ios::binary;
    file.open(path, std::ios::in | std::ios::out | binary);
    if (file.is_open()) {
        return FileOpening::Opened;
    }
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || ec) {
        return FileOpening::Unavailable;
    }
    file.open(path, std::ios::in | std::ios::out | std::ios::trunc | binary);
    return file.is_open() ? FileOpening::Created : FileOpening::Unavailable;
}
