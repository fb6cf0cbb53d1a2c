/*
 * Turns recipe text into the bytes of a WAV file in three steps that a caller chains:
 * ParseRecipes, Render and WavFile. Parsing does the checking, and rendering relies on it: a
 * parsed part ends after it starts, and its notes are already frequencies. Each part then adds
 * itself to one shared buffer of doubles, which is limited and rounded to 16 bits only once, after
 * the last part. Bad text raises an exception deep in the parser, and ParseRecipes puts the line
 * number in front of it.
 */
#include "soundgen/SoundRecipe.h"

#include "Core/Share/Tools/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace soundgen {
namespace {

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

Part::Wave WaveOf(const std::string& name) {
    if (name == "sine") {
        return Part::Wave::Sine;
    }
    if (name == "square") {
        return Part::Wave::Square;
    }
    if (name == "saw") {
        return Part::Wave::Saw;
    }
    if (name == "triangle") {
        return Part::Wave::Triangle;
    }
    throw std::runtime_error("unknown wave \"" + name + "\"");
}

double Number(const std::string& word) {
    return bb::ParseDouble(word);
}

Part ParsePart(std::string_view text) {
    const std::vector<std::string> w = Words(text);
    if (w.empty()) {
        throw std::runtime_error("an empty part");
    }
    Part part;
    // The word count is part of each match, so the indexes below stay in range, and a tone that
    // lacks its gain ends in the error listing the three forms.
    if (w[0] == "tone" && w.size() == 7) {
        part.kind = Part::Kind::Tone;
        part.wave = WaveOf(w[1]);
        part.start = Number(w[2]);
        part.end = Number(w[3]);
        part.from = Number(w[4]);
        part.to = Number(w[5]);
        part.gain = Number(w[6]);
    } else if (w[0] == "noise" && w.size() == 6) {
        part.kind = Part::Kind::Noise;
        part.start = Number(w[1]);
        part.end = Number(w[2]);
        part.from = Number(w[3]);
        part.to = Number(w[4]);
        part.gain = Number(w[5]);
    } else if (w[0] == "notes" && w.size() >= 5) {
        part.kind = Part::Kind::Notes;
        part.wave = WaveOf(w[1]);
        part.step = Number(w[2]);
        part.gain = Number(w[3]);
        for (std::size_t i = 4; i < w.size(); ++i) {
            part.notes.push_back(w[i] == "-" ? 0.0 : NoteFrequency(w[i]));
        }
        part.start = 0;
        // The span follows from the notes: 8 notes with a step of 0.25 end at 2 seconds.
        part.end = part.step * static_cast<double>(part.notes.size());
    } else {
        throw std::runtime_error("a part must be \"tone WAVE START END FROM TO GAIN\", \"noise START END FROM "
                                 "TO GAIN\" or \"notes WAVE STEP GAIN NOTE...\": \"" +
                                 std::string(text) + "\"");
    }
    // For notes this also rejects a step of zero or less, since their end is then not above 0.
    // AddNotes divides by the step and depends on that.
    if (part.end <= part.start || part.gain < 0) {
        throw std::runtime_error("a part needs END after START and a gain of 0 or more: \"" + std::string(text) + "\"");
    }
    return part;
}

// The phase counts cycles, not radians, and only its fraction matters. Results stay within -1 to
// 1; the triangle climbs from -1 at 0 through 0 at 0.25 to 1 at 0.5, then falls back.
double Oscillator(Part::Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Part::Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * cycle);
    case Part::Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Part::Wave::Saw:
        return 2.0 * cycle - 1.0;
    case Part::Wave::Triangle:
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    }
    return 0.0;
}

// Rises in 5 ms, then dies away: at the end of the span it is down to 5 %.
double Envelope(double t, double span) {
    // A span under 0.02 seconds rises for a quarter of its length instead, so the decay below has
    // a divisor above zero.
    const double attack = std::min(0.005, span / 4);
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-3.0 * (t - attack) / (span - attack));
}

// Holds for 80 % of the step, then fades to nothing.
double NoteEnvelope(double t, double step) {
    const double attack = std::min(0.01, step / 8);
    if (t < attack) {
        return t / attack;
    }
    // With a step of 0.25 the note holds until 0.2 seconds, is at half level at 0.225 and silent
    // at 0.25.
    const double hold = step * 0.8;
    return t < hold ? 1.0 : std::max(0.0, 1.0 - (t - hold) / (step - hold));
}

void AddTone(const Part& part, std::vector<double>& mix) {
    double phase = 0;
    const double span = part.end - part.start;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (t < part.start || t >= part.end) {
            continue;
        }
        const double local = t - part.start;
        const double hz = part.from + (part.to - part.from) * (local / span);
        // The phase is summed sample by sample because the pitch may glide: multiplying the
        // current pitch by the time would make the wave jump ahead. At 440 Hz each sample adds 440
        // / 22050, about 0.02 of a cycle.
        phase += hz / kSampleRate;
        mix[i] += part.gain * Envelope(local, span) * Oscillator(part.wave, phase);
    }
}

void AddNoise(const Part& part, std::vector<double>& mix) {
    // A fixed linear congruential generator: the same recipe gives the same
    // bytes on every machine.
    uint32_t state = 0x2545F491u;
    double filtered = 0;
    const double span = part.end - part.start;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (t < part.start || t >= part.end) {
            continue;
        }
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The next line takes
        // the upper 24 bits and maps them to the range from -1 up to, but not including, 1.
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double local = t - part.start;
        const double cutoff = part.from + (part.to - part.from) * (local / span);
        // The share of the gap to the new input that the one-pole filter closes per sample. A
        // cut-off of 1000 Hz gives about 0.25; a higher one comes closer to 1 and lets more of the
        // noise through.
        const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
        filtered += alpha * (white - filtered);
        mix[i] += part.gain * Envelope(local, span) * filtered * 2.0;
    }
}

void AddNotes(const Part& part, std::vector<double>& mix) {
    double phase = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The time picks the note: with a step of 0.25, 0.6 seconds falls in note 2, counting from
        // 0. Past the last note the rest of the buffer is left as it is.
        const auto index = static_cast<std::size_t>(t / part.step);
        if (index >= part.notes.size()) {
            break;
        }
        const double hz = part.notes[index];
        if (hz <= 0) {
            continue;
        }
        // The phase runs on from note to note and stands still during a rest. The envelope starts
        // each note from zero, so the change of pitch is not heard as a click.
        phase += hz / kSampleRate;
        const double local = t - static_cast<double>(index) * part.step;
        mix[i] += part.gain * NoteEnvelope(local, part.step) * Oscillator(part.wave, phase);
    }
}

// Lowest byte first, as WAV needs on any machine: 44100 in four bytes comes out as 44 AC 00 00 in
// hexadecimal.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

double NoteFrequency(std::string_view note) {
    // A letter's position is its semitone above C, with spaces where the sharps lie: C is 0, E is
    // 4, A is 9. The space has to be refused below because strchr would find it too.
    static const char* const kNames = "C D EF G A B";
    if (note.size() < 2) {
        throw std::runtime_error("not a note: \"" + std::string(note) + "\"");
    }
    const char* letter = std::strchr(kNames, note[0]);
    if (letter == nullptr || note[0] == ' ') {
        throw std::runtime_error("not a note: \"" + std::string(note) + "\"");
    }
    int semitone = static_cast<int>(letter - kNames);
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // The length is tested first, so "C#" without an octave is refused before a character past its
    // end is read.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        throw std::runtime_error("not a note: \"" + std::string(note) + "\"");
    }
    const int octave = note[at] - '0';
    // Semitones from A4, which is 440 Hz. "Bb2" is 11 - 1 = 10, then 10 - 9 - 24 = -23, about
    // 116.5 Hz.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<Recipe> ParseRecipes(std::string_view text) {
    std::vector<Recipe> recipes;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!header) {
            if (line != "Name\tSeconds\tParts") {
                throw std::runtime_error("line " + std::to_string(number) +
                                         ": the header must be \"Name\\tSeconds\\tParts\"");
            }
            header = true;
            continue;
        }
        try {
            const std::size_t tab1 = line.find('\t');
            const std::size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
            if (tab2 == std::string::npos) {
                throw std::runtime_error("expected three tab-separated fields");
            }
            Recipe recipe;
            recipe.name = line.substr(0, tab1);
            recipe.seconds = Number(line.substr(tab1 + 1, tab2 - tab1 - 1));
            // Written as a negation so that a NaN length is refused as well.
            if (recipe.name.empty() || !(recipe.seconds > 0)) {
                throw std::runtime_error("a sound needs a name and a length above 0");
            }
            bb::ForEachPart(std::string_view(line).substr(tab2 + 1), ';',
                            [&](std::string_view part) { recipe.parts.push_back(ParsePart(part)); });
            recipes.push_back(std::move(recipe));
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    return recipes;
}

std::vector<int16_t> Render(const Recipe& recipe) {
    // The recipe's length alone fixes the sample count, 11025 for half a second. A part that runs
    // longer is cut off, and time that no part covers stays silent.
    std::vector<double> mix(static_cast<std::size_t>(std::llround(recipe.seconds * kSampleRate)), 0.0);
    for (const Part& part : recipe.parts) {
        switch (part.kind) {
        case Part::Kind::Tone:
            AddTone(part, mix);
            break;
        case Part::Kind::Noise:
            AddNoise(part, mix);
            break;
        case Part::Kind::Notes:
            AddNotes(part, mix);
            break;
        }
    }
    std::vector<int16_t> samples;
    samples.reserve(mix.size());
    for (double v : mix) {
        // A soft limit, so loud mixes round off instead of clipping hard.
        samples.push_back(static_cast<int16_t>(std::lround(std::tanh(v) * 32000.0)));
    }
    return samples;
}

std::string WavFile(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header, plus the samples.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, kSampleRate, 4);
    // Bytes per second, then below it the bytes per sample frame and the bits per sample. All
    // three follow from 16-bit mono and must change together with it.
    PutLe(out, kSampleRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (int16_t s : samples) {
        PutLe(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

} // namespace soundgen
