// The statistics file on any content: the reader takes exactly the texts the writer
// makes, and nothing else; a file it refuses is moved aside whole, never lost, and counting
// starts from nothing; a file it takes is saved back byte for byte.
#include "fuzz_support.h"
#include "statistics_file.h"

#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FuzzFile("brelk.stt");
    const std::string aside = file + ".bad";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    WriteFile(file, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::optional<GameStatistics> decoded = GameStatistics::Decode(input);
    FUZZ_CHECK(!decoded || decoded->Encode() == input);

    StatisticsFile stt(file);
    GameStatistics counts;
    counts.Add(1, Crosses, GameOutcome::Won); // Load must clear what was there
    const StatisticsLoad load = stt.Load(counts);
    if (decoded) {
        FUZZ_CHECK(load.Result == StatisticsRead::Read);
        FUZZ_CHECK(counts == *decoded);
        FUZZ_CHECK(stt.Save(counts));
        FUZZ_CHECK(ReadText(file) == input);
    } else {
        FUZZ_CHECK(load.Result == StatisticsRead::Unreadable);
        FUZZ_CHECK(load.KeptAs == aside);
        FUZZ_CHECK(ReadText(aside) == input);
        FUZZ_CHECK(!std::filesystem::exists(file));
        FUZZ_CHECK(counts == GameStatistics());
    }
    for (int o = 0; o < GameStatistics::Outcomes; ++o) {
        FUZZ_CHECK(counts.Total(static_cast<GameOutcome>(o)) <= 8 * GameStatistics::MaxCount);
    }
    return 0;
}
