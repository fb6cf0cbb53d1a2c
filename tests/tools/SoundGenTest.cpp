// soundgen: the committed clips are what their recipes make, and recipes are
// read strictly.
#include "soundgen/SoundGen.h"

#include "soundgen/SoundRecipe.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace soundgen {
namespace {

using ::testing::HasSubstr;

// Both paths point into the source tree, and err is printed when the exit code is not 0, so the
// failure message carries what the tool reported.
TEST(SoundGen, TheCommittedClipsAreWhatTheRecipesMake) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSoundGen({"--check", "--recipes", bb::test::SourcePath("content/sounds.tsv").string(), "--out",
                           bb::test::SourcePath("assets/sounds").string()},
                          out, err),
              0)
        << err.str();
}

// The run without --check comes first because it makes the clips that both later checks compare
// with.
TEST(SoundGen, AChangedRecipeIsCaughtByTheCheck) {
    bb::test::TempDir dir;
    std::ofstream(dir.Path() / "r.tsv") << "Name\tSeconds\tParts\nbeep\t0.1\ttone sine 0 0.1 440 440 0.5\n";
    std::ostringstream out;
    std::ostringstream err;
    const std::string recipes = (dir.Path() / "r.tsv").string();
    const std::string clips = (dir.Path() / "clips").string();
    ASSERT_EQ(RunSoundGen({"--recipes", recipes, "--out", clips}, out, err), 0) << err.str();
    EXPECT_EQ(RunSoundGen({"--recipes", recipes, "--out", clips, "--check"}, out, err), 0);
    // Opening the file again replaces its text, and the temporary stream closes at the end of the
    // statement, so the next run reads the new recipe. Name and length stay the same; just one 440
    // becomes 880.
    std::ofstream(dir.Path() / "r.tsv") << "Name\tSeconds\tParts\nbeep\t0.1\ttone sine 0 0.1 440 880 0.5\n";
    EXPECT_EQ(RunSoundGen({"--recipes", recipes, "--out", clips, "--check"}, out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("beep.wav is not what its recipe makes"));
}

// Counted in semitones from A4: C4 is 9 below, 440 * 2^(-9/12) = 261.626; F#3 is 15 below, giving
// 184.997; Bb2 is 23 below, giving 116.541.
TEST(SoundGen, NotesAreNamedOnTheEqualTemperedScale) {
    EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440.0);
    EXPECT_NEAR(NoteFrequency("C4"), 261.626, 0.001);
    EXPECT_NEAR(NoteFrequency("F#3"), 184.997, 0.001);
    EXPECT_NEAR(NoteFrequency("Bb2"), 116.541, 0.001);
    // A letter outside the scale, a missing octave, an octave out of range, a lower-case letter
    // and trailing text must each throw.
    for (const char* bad : {"H4", "C", "C#", "C9", "c4", "C4x"}) {
        EXPECT_THROW(NoteFrequency(bad), std::runtime_error) << bad;
    }
}

TEST(SoundGen, ARecipeIsAPcmWavOfItsLengthWithinFullScale) {
    const auto recipes =
        ParseRecipes("Name\tSeconds\tParts\nboom\t0.5\tnoise 0 0.5 3000 300 2;tone sine 0 0.4 120 50 2\n");
    ASSERT_EQ(recipes.size(), 1u);
    const std::vector<int16_t> samples = Render(recipes[0]);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(kSampleRate / 2));
    int peak = 0;
    // The sample is widened to int first, where the magnitude of -32768 fits.
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 10000) << "loud parts are heard";
    // The bound lies below 32767, so samples cut off at the top of the 16-bit range would fail
    // here.
    EXPECT_LE(peak, 32000) << "and rounded off, not clipped";
    const std::string wav = WavFile(samples);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A plain PCM WAV header takes 44 bytes, and each 16-bit sample of the single channel takes 2.
    EXPECT_EQ(wav.size(), 44 + samples.size() * 2);
}

TEST(SoundGen, ABadRecipeNamesItsLine) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Nom\tSeconds\tParts\n", "header"},
        {"Name\tSeconds\tParts\nx\t1\n", "line 2: expected three tab-separated fields"},
        {"Name\tSeconds\tParts\n# note\nx\t1\tbuzz 0 1 2 3 4\n", "line 3: a part must be"},
        {"Name\tSeconds\tParts\nx\t1\ttone pulse 0 1 2 3 4\n", "unknown wave \"pulse\""},
        {"Name\tSeconds\tParts\nx\t1\ttone sine 1 0 2 3 4\n", "END after START"},
        {"Name\tSeconds\tParts\nx\t0\ttone sine 0 1 2 3 4\n", "length above 0"},
    };
    for (const auto& c : cases) {
        try {
            ParseRecipes(c.text);
            // Reached only when nothing was thrown; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.why)) << c.text;
        }
    }
}

} // namespace
} // namespace soundgen
