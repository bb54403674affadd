/*
 * Turns two small line-based languages into bytes: tone lists into 16-bit samples, note lists into
 * an XMIDI file. Both go the same way: linesOf cuts the text into numbered lines of words, the
 * first word picks the statement, and number and expectWords check the rest, throwing through fail
 * at the first bad line. Statements are carried out in the order of the text; the state of the
 * noise generator and the tempo carry over from line to line.
 */
#include "tools/lib/sound/soundsource.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "media/front/xmidi.h"
#include "tools/lib/sound/xmidiwriter.h"

namespace {

constexpr double kRate = 22'050;
constexpr double kMaxMillis = 60'000;
constexpr int kMaxKey = 127;

// The words of each line that says something, with its number for errors.
struct Line {
    int number;
    std::vector<std::string> words;
};

// A # starts a comment that runs to the line's end. Lines left without words are dropped, so
// callers may read words[0] unchecked, but they still count, so the numbers match the source text.
std::vector<Line> linesOf(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Line parsed{number, {}};
        for (std::string word; words >> word;)
            parsed.words.push_back(word);
        if (!parsed.words.empty())
            lines.push_back(std::move(parsed));
    }
    return lines;
}

[[noreturn]] void fail(const Line& line, const std::string& what) {
    throw SoundSourceError("line " + std::to_string(line.number) + ": " + what);
}

// The whole word must be the number: for "12x" stod leaves used at 2, not 3, and the word is
// refused. The range test is a negation so that NaN, which fails both comparisons, is refused too.
double number(const Line& line, size_t index, double low, double high) {
    if (index >= line.words.size())
        fail(line, "a number is missing");
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(line.words[index], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != line.words[index].size() || !(value >= low && value <= high))
        fail(line, "'" + line.words[index] + "' is not a number from " + std::to_string(low) +
                       " to " + std::to_string(high));
    return value;
}

void expectWords(const Line& line, size_t count) {
    if (line.words.size() != count)
        fail(line, "'" + line.words[0] + "' takes " + std::to_string(count - 1) + " values");
}

// One sample of a waveform at phase p (in turns).
double wave(const std::string& form, double p, uint32_t& noise) {
    if (form == "sine")
        return std::sin(2 * std::numbers::pi * p);
    if (form == "square")
        return p - std::floor(p) < 0.5 ? 1.0 : -1.0;
    if (form == "saw")
        return 2 * (p - std::floor(p)) - 1;
    // Unsigned arithmetic wraps, and reading the 32 bits as signed gives values from -1 to just
    // under 1.
    noise = noise * 1103515245u + 12345u;  // a fixed generator: the same sound every build
    return static_cast<int32_t>(noise) / 2147483648.0;
}

// Stores the low byte first: -2 is 0xFFFE and goes out as FE FF.
void putSample(std::vector<uint8_t>& out, double value) {
    const auto v = static_cast<int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
}

double ticksPerBeat(double beatsAMinute) {
    return kXmidiTicksPerSecond * 60.0 / beatsAMinute;
}

}  // namespace

// tone <form> <from hertz> <to hertz> <milliseconds> <peak> <fade>
// rest <milliseconds>
std::vector<uint8_t> synthesiseTones(const std::string& text) {
    std::vector<uint8_t> out;
    // Kept across lines, so a second noise tone goes on where the first stopped.
    uint32_t noise = 1;
    for (const Line& line : linesOf(text)) {
        const std::string& word = line.words[0];
        if (word == "rest") {
            expectWords(line, 2);
            // Part samples are cut off: 10 ms is 220.5 samples and gives 220.
            const auto frames = static_cast<int>(number(line, 1, 0, kMaxMillis) * kRate / 1000);
            for (int i = 0; i < frames; ++i)
                putSample(out, 0);
            continue;
        }
        if (word != "tone")
            fail(line, "'" + word + "' is neither tone nor rest");
        expectWords(line, 7);
        const std::string& form = line.words[1];
        if (form != "sine" && form != "square" && form != "saw" && form != "noise")
            fail(line, "the form is sine, square, saw or noise");
        // Half the sample rate, 11,025 hertz, is the highest pitch the samples can carry.
        const double from = number(line, 2, 0, kRate / 2);
        const double to = number(line, 3, 0, kRate / 2);
        const auto frames = static_cast<int>(number(line, 4, 0, kMaxMillis) * kRate / 1000);
        const double peak = number(line, 5, 0, 32767);
        const std::string& fade = line.words[6];
        if (fade != "none" && fade != "out" && fade != "in-out")
            fail(line, "the fade is none, out or in-out");
        double phase = 0;
        for (int i = 0; i < frames; ++i) {
            // Runs from 0 at the first sample to 1 at the last; a lone sample gets 0, which avoids
            // a division by zero.
            const double t = frames > 1 ? double(i) / (frames - 1) : 0;
            // The in-out fade is a triangle: 0 at both ends, 1 in the middle, 0.5 at t = 0.25.
            double level = 1;
            if (fade == "out")
                level = 1 - t;
            else if (fade == "in-out")
                level = 1 - std::abs(2 * t - 1);
            putSample(out, peak * level * wave(form, phase, noise));
            // Summed step by step, so a gliding pitch changes the wave's speed without a jump in
            // its phase. A steady 441 hertz adds 0.02 turns a sample, 50 samples a cycle.
            phase += (from + (to - from) * t) / kRate;
        }
    }
    if (out.empty())
        throw SoundSourceError("the tone list makes no sound");
    return out;
}

// tempo <beats a minute>, for the lines after it
// program <channel> <instrument>
// note <channel> <start beat> <beats> <key> <velocity>
// end <beat>
std::vector<uint8_t> writeNotes(const std::string& text) {
    double beatTicks = ticksPerBeat(120);
    std::vector<XmidiProgram> programs;
    std::vector<XmidiNote> notes;
    uint32_t endTick = 0;
    // Reads beatTicks when called, so a tempo line changes only the lines after it. Beats count
    // from the start of the music at the tempo in force, not from the tempo line: beat 4 lies at 2
    // seconds under tempo 120 and at 4 seconds under 60.
    const auto ticks = [&](double beats) {
        return static_cast<uint32_t>(std::lround(beats * beatTicks));
    };
    for (const Line& line : linesOf(text)) {
        const std::string& word = line.words[0];
        if (word == "tempo") {
            expectWords(line, 2);
            beatTicks = ticksPerBeat(number(line, 1, 20, 400));
        } else if (word == "program") {
            expectWords(line, 3);
            programs.push_back({static_cast<uint8_t>(number(line, 1, 0, 15)),
                                static_cast<uint8_t>(number(line, 2, 0, 127))});
        } else if (word == "note") {
            expectWords(line, 6);
            notes.push_back(
                {ticks(number(line, 2, 0, 10000)), static_cast<uint8_t>(number(line, 1, 0, 15)),
                 static_cast<uint8_t>(number(line, 4, 0, kMaxKey)),
                 static_cast<uint8_t>(number(line, 5, 1, 127)), ticks(number(line, 3, 0, 1000))});
        } else if (word == "end") {
            expectWords(line, 2);
            // Without an end line endTick stays 0; of several, the last one counts.
            endTick = ticks(number(line, 1, 0, 10000));
        } else {
            fail(line, "'" + word + "' is not tempo, program, note or end");
        }
    }
    if (notes.empty())
        throw SoundSourceError("the note list has no note");
    return writeXmidi(programs, notes, endTick);
}
