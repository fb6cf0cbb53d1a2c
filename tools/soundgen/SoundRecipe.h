#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

// A sound as a list of parts mixed together, each a few words:
//
//     tone WAVE START END FROM TO GAIN     a tone from START to END seconds, its pitch gliding
//                                          from FROM to TO Hz (WAVE: sine, square, saw, triangle)
//     noise START END FROM TO GAIN         noise through a low-pass filter whose cut-off glides
//                                          from FROM to TO Hz
//     notes WAVE STEP GAIN NOTE...         one note every STEP seconds ("C4", "F#3", "Bb2", or
//                                          "-" for a rest)
//
// Tones and noise rise in 5 ms and die away over their span; notes hold for most of their step
// and then fade, so a melody plays legato.
struct Part {
    enum class Kind { Tone, Noise, Notes };
    enum class Wave { Sine, Square, Saw, Triangle };
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    double start = 0;
    double end = 0;
    double from = 0;
    double to = 0;
    double gain = 0;
    double step = 0;
    std::vector<double> notes; // Hz; 0 for a rest
};

struct Recipe {
    std::string name;
    double seconds = 0;
    std::vector<Part> parts;
};

// A recipes file: a header line "Name\tSeconds\tParts", then one sound a line; parts are
// separated by ';'. '#' starts a comment line. Throws std::runtime_error naming the line.
std::vector<Recipe> ParseRecipes(std::string_view text);
// The frequency of a note name; throws std::runtime_error for anything else.
double NoteFrequency(std::string_view note);

constexpr int kSampleRate = 22050;

// The 16-bit mono samples of a recipe, and the WAV file holding them.
std::vector<int16_t> Render(const Recipe& recipe);
std::string WavFile(const std::vector<int16_t>& samples);

} // namespace soundgen
