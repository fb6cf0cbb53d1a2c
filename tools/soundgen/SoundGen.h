#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace soundgen {

// soundgen [--recipes FILE] [--out DIR] [--check]
//
// Writes DIR/<name>.wav for every recipe of FILE (defaults: content/sounds.tsv and
// assets/sounds). With --check it writes nothing and fails, naming each clip, when a clip in DIR
// is missing or not what its recipe makes. Returns the exit status: 0, 1 on a failure, 2 for
// arguments it does not understand.
int RunSoundGen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace soundgen
