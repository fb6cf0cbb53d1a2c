#pragma once

#include "tablec/Content.h"
#include "tablec/Diagnostics.h"

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace bb::tablec {

// The table compiler's command line:
//   tablec --in DIR --out DIR [--manifest FILE]
//       compiles DIR/<file>.tsv of the twelve tables into OUT/<file> (the bare
//       names the game's loader asks for), after checking every content rule
//       against the asset manifest (default: DIR/../assets.tsv). On an error it
//       prints "file:line: what is wrong" for each one, writes nothing and
//       returns 1.
//   tablec --dump FILE
//       prints the rows of a compiled file, one per line, in the rows' text form.
// Returns the exit status.
// What the compiler does before it writes: parses the table sources (file
// name to text; `folder` names them in messages) and the asset manifest, then,
// when both parsed, checks every content rule. The errors go to `diagnostics`.
Content CheckSources(const std::map<std::string, std::string>& sources, const std::string& folder,
                     std::string_view manifestText, const std::string& manifestFile, Diagnostics& diagnostics);

int RunTablec(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb::tablec
