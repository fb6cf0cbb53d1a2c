// assetcheck: every asset the code, the tables and the templates name is in
// the bundle (see AssetCheck.h).
#include "assetcheck/AssetCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    return assetcheck::RunAssetCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
