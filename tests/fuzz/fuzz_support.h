#pragma once

#include "temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

// The folder for the files a target reads: STAVORIN_FUZZ_DIR when set (tools/fuzz gives
// each run one in memory and removes it), else a folder of this process's own. The current
// folder stays, since libFuzzer reads its corpus through relative names.
inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        if (const char* given = std::getenv("STAVORIN_FUZZ_DIR"); given != nullptr && *given) {
            std::filesystem::create_directories(given);
            return std::filesystem::absolute(given);
        }
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("stavorin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(FuzzFolder(), e);
        });
        return p;
    }();
    return folder;
}

inline std::string FuzzFile(const char* name) {
    return (FuzzFolder() / name).string();
}

// The input as the content of a file.
inline void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    WriteBytes(name, std::span<const std::uint8_t>(data, size));
}

// A property that must hold after any input; a failure stops the run with a report.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
