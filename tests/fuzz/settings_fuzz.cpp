// The settings reader on any file content: it never reads outside its buffers, and it
// either refuses the file, keeping it and the built-in values, or yields a valid set of
// options that survives being written and read back.
#include "fuzz_support.h"
#include "tkv_ini.h"

#include <cstring>

namespace {

struct Read {
    int values[8];
    std::string section;
};

Read Take(const TkvIni& ini) {
    return {{ini.GetHumanPlays(0), ini.GetHumanPlays(1), ini.GetAllowed(0), ini.GetAllowed(1),
             ini.GetAllowed(2), ini.GetFirstSide(), ini.GetWinLength(), 0},
            ini.GetSection()};
}

bool Same(const Read& a, const Read& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0 && a.section == b.section;
}

bool IsFlag(int v) {
    return v == 0 || v == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FuzzFile("brelk.ini");
    WriteFile(file, data, size);
    Read first;
    bool refused = false;
    {
        TkvIni ini(file.c_str());
        FUZZ_CHECK(ini.HasFile());
        first = Take(ini);
        FUZZ_CHECK(std::strlen(ini.GetSection()) < TkvIni::SectionSize);
        FUZZ_CHECK(IsFlag(ini.GetHumanPlays(0)) && IsFlag(ini.GetHumanPlays(1)));
        FUZZ_CHECK(ini.GetHumanPlays(0) + ini.GetHumanPlays(1) > 0);
        FUZZ_CHECK(IsFlag(ini.GetAllowed(0)) && IsFlag(ini.GetAllowed(1)) &&
                   IsFlag(ini.GetAllowed(2)));
        FUZZ_CHECK(IsFlag(ini.GetFirstSide()));
        FUZZ_CHECK(ini.GetWinLength() >= 5 && ini.GetWinLength() <= 16);
        refused = ini.IsUnreadable();
        if (refused) {
            TkvIni defaults("/nonexistent-folder/brelk.ini");
            FUZZ_CHECK(Same(first, Take(defaults)));
            FUZZ_CHECK(!ini.WriteSettings());
        } else {
            FUZZ_CHECK(ini.WriteSettings());
        }
    }
    const std::vector<std::uint8_t> after = ReadBytes(file);
    TkvIni again(file.c_str());
    if (refused) {
        // Refused files are left exactly as they were.
        FUZZ_CHECK(after == std::vector<std::uint8_t>(data, data + size));
        FUZZ_CHECK(again.IsUnreadable());
    } else {
        // What was read is written in full and reads back the same.
        FUZZ_CHECK(!again.IsUnreadable());
        FUZZ_CHECK(Same(first, Take(again)));
    }
    return 0;
}
