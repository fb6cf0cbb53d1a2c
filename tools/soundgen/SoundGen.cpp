/*
 * Renders every clip of a recipes file to WAV bytes in memory, then either writes them out or,
 * with --check, compares them with the clips on disk. The whole recipes file is parsed before the
 * loop over clips, so a malformed line stops the run before a clip is written. Exceptions from
 * reading, parsing or rendering end in one catch, which turns them into a message and status 1.
 */
#include "soundgen/SoundGen.h"

#include "soundgen/SoundRecipe.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace soundgen {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int RunSoundGen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path recipesFile = "content/sounds.tsv";
    std::filesystem::path outDir = "assets/sounds";
    bool check = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option given last, without its value, fails the size test and falls through to the
        // usage text.
        if (args[i] == "--recipes" && i + 1 < args.size()) {
            recipesFile = args[++i];
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == "--check") {
            check = true;
        } else {
            err << "usage: soundgen [--recipes FILE] [--out DIR] [--check]\n";
            return 2;
        }
    }
    try {
        const std::vector<Recipe> recipes = ParseRecipes(ReadFile(recipesFile));
        int stale = 0;
        if (!check) {
            std::filesystem::create_directories(outDir);
        }
        for (const Recipe& recipe : recipes) {
            const std::string wav = WavFile(Render(recipe));
            const std::filesystem::path file = outDir / (recipe.name + ".wav");
            if (check) {
                // Existence is tested first because ReadFile throws on a file it cannot open,
                // which would end the check at the first missing clip.
                if (!std::filesystem::exists(file) || ReadFile(file) != wav) {
                    err << "soundgen: " << file.string() << " is not what its recipe makes; run soundgen\n";
                    ++stale;
                }
                continue;
            }
            std::ofstream(file, std::ios::binary | std::ios::trunc) << wav;
            out << file.string() << "\n";
        }
        return stale > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        err << "soundgen: " << recipesFile.string() << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace soundgen
