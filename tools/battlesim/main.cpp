/*
 * Hands the arguments after the program name to RunBattleSim, then prints its two texts and
 * returns its status.
 */
#include "battlesim/BattleSim.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    std::string err;
    const int status = bb::RunBattleSim(args, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    return status;
}
