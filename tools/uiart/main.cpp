// uiart: draws the interface's sprites into a folder (assets/sprites).
//
//     uiart OUT_DIR
#include "uiart/Sprites.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: uiart OUT_DIR\n", stderr);
        return 2;
    }
    try {
        const auto names = bb::uiart::WriteAll(argv[1]);
        std::printf("uiart: %zu sprites written to %s\n", names.size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uiart: %s\n", e.what());
        return 1;
    }
    return 0;
}
