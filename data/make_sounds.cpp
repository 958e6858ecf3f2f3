// Writes the game's four sounds, brelk1.wav to brelk4.wav, into the folder given as the
// only argument: 16-bit mono PCM at 44100 Hz, short decaying tones.
//   brelk1  start-up: a two-note bell chime
//   brelk2  start of a game and a person's win: a brighter three-note chime
//   brelk3  pause, continue and end: a soft click
//   brelk4  undo, skip and hint: a short tick

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

// One struck note: a sine with a few overtones, a short attack and an exponential decay.
struct Note {
    double start;     // seconds
    double frequency; // Hz
    double decay;     // time constant in seconds
    double level;
    double overtone2; // level of the second and third partials, relative
    double overtone3;
};

std::vector<double> Render(const std::vector<Note>& notes, double seconds) {
    std::vector<double> out(static_cast<std::size_t>(seconds * Rate), 0.0);
    constexpr double attack = 0.002;
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * Rate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = static_cast<double>(i - first) / Rate;
            const double envelope =
                note.level * std::min(1.0, t / attack) * std::exp(-t / note.decay);
            const double phase = 2.0 * std::numbers::pi * note.frequency * t;
            out[i] += envelope * (std::sin(phase) + note.overtone2 * std::sin(2.0 * phase) +
                                  note.overtone3 * std::sin(3.0 * phase));
        }
    }
    // A short fade at the end, so that no tone is cut off with a click.
    const std::size_t fade = Rate / 100;
    for (std::size_t i = 0; i < fade && i < out.size(); ++i) {
        out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    return out;
}

void PutLittle(std::ofstream& file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Scales the samples to the given peak and writes them as a WAV file.
bool WriteWav(const std::string& path, const std::vector<double>& samples, double peak) {
    double highest = 0.0;
    for (double s : samples) {
        highest = std::max(highest, std::abs(s));
    }
    const double scale = highest > 0.0 ? peak / highest : 0.0;

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    PutLittle(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    PutLittle(file, 16, 4);       // format chunk size
    PutLittle(file, 1, 2);        // PCM
    PutLittle(file, 1, 2);        // mono
    PutLittle(file, Rate, 4);     // sample rate
    PutLittle(file, Rate * 2, 4); // bytes per second
    PutLittle(file, 2, 2);        // bytes per frame
    PutLittle(file, 16, 2);       // bits per sample
    file.write("data", 4);
    PutLittle(file, dataBytes, 4);
    for (double s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(s * scale * 32767.0));
        PutLittle(file, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: make_sounds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];

    // E5 then B5, a fifth apart, ringing out.
    const auto startUp = Render(
        {{0.00, 659.25, 0.22, 1.0, 0.30, 0.08}, {0.14, 987.77, 0.26, 0.9, 0.25, 0.06}}, 0.75);
    // C6, E6, G6 in quick succession: brighter and shorter.
    const auto chime = Render({{0.00, 1046.50, 0.16, 1.0, 0.20, 0.05},
                               {0.07, 1318.51, 0.16, 0.9, 0.20, 0.05},
                               {0.14, 1567.98, 0.20, 0.9, 0.20, 0.05}},
                              0.55);
    // A low, quickly damped knock with a touch of brightness on top.
    const auto click =
        Render({{0.0, 420.0, 0.014, 1.0, 0.0, 0.0}, {0.0, 1250.0, 0.004, 0.35, 0.0, 0.0}}, 0.07);
    // A very short high tick.
    const auto tick = Render({{0.0, 2100.0, 0.004, 1.0, 0.0, 0.0}}, 0.03);

    const bool written = WriteWav(folder + "/brelk1.wav", startUp, 0.55) &&
                         WriteWav(folder + "/brelk2.wav", chime, 0.55) &&
                         WriteWav(folder + "/brelk3.wav", click, 0.50) &&
                         WriteWav(folder + "/brelk4.wav", tick, 0.40);
    if (!written) {
        std::fprintf(stderr, "make_sounds: cannot write the sounds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
