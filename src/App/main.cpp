/*
 * Turns the command line into GameApp options and returns the run's status, answering --version
 * and --help itself without starting the game.
 */
#include "App/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: blockblade [--headless] [--frames N] [--data-dir DIR] [--seed N] [--bundle-dir DIR]\n"
    "                  [--screenshot-dir DIR] [--pointer-script FILE]\n"
    "       blockblade --version | --help\n";

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only as the sole argument; beside others, ParseArguments rejects it as unknown.
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("blockblade 0.1.0");
        return 0;
    }
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    std::optional<bb::GameApp::Options> options = bb::GameApp::ParseArguments(args, error);
    if (!options) {
        std::fprintf(stderr, "blockblade: %s\n%s", error.c_str(), kUsage);
        // Status 2 marks a bad command line, apart from Run's 1.
        return 2;
    }
    return bb::GameApp(std::move(*options)).Run();
}
