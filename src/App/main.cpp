#include <cstdio>
#include <cstring>

// The game executable. The game itself is being built piece by piece; until
// its screens exist this entry only reports what it can do.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("blockblade 0.1.0");
            return 0;
        }
    }
    std::puts("blockblade: the game's framework is built and tested (make test);"
              " its screens, board and battles are not playable yet.");
    return 0;
}
