// soundgen: the game's sound clips from their recipes (see SoundGen.h).
#include "soundgen/SoundGen.h"

#include <iostream>

int main(int argc, char** argv) {
    return soundgen::RunSoundGen(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
