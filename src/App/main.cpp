#include "App/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("blockblade 0.1.0");
        return 0;
    }
    std::string error;
    std::optional<bb::GameApp::Options> options = bb::GameApp::ParseArguments(args, error);
    if (!options) {
        std::fprintf(stderr,
                     "blockblade: %s\nusage: blockblade [--headless] [--frames N] [--data-dir DIR] [--seed N] "
                     "[--screenshot-dir DIR] [--pointer-script FILE]\n",
                     error.c_str());
        return 2;
    }
    return bb::GameApp(std::move(*options)).Run();
}
