// tablec: compiles the game's table sources into the asset bundle, checking
// every content rule on the way, and dumps compiled tables for review.
#include "tablec/Tablec.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return bb::tablec::RunTablec(args, std::cout, std::cerr);
}
