/*
 * Reads the asset list and keeps track of which names are asked for. Parse fills the entries, Use
 * looks a name up and remembers it, and ReportUnused names the entries left over, so it belongs
 * after the last Use. A bad row is reported and skipped, so one run can show several mistakes.
 */
#include "tablec/AssetManifest.h"

#include "tablec/TsvTable.h"

namespace bb::tablec {
namespace {

const std::set<std::string, std::less<>> kKinds = {"template", "sprite", "clip", "effect", "sky"};

} // namespace

AssetManifest AssetManifest::Parse(std::string_view text, const std::string& file, Diagnostics& diagnostics) {
    AssetManifest manifest;
    manifest.file_ = file;
    const TsvTable tsv = ParseTsv(text, file, diagnostics);
    if (tsv.header != std::vector<std::string>{"Kind", "Name"}) {
        diagnostics.Error(file, 1, "the header must be: Kind<TAB>Name");
        // With a wrong header the manifest stays empty, so every later Use returns false.
        return manifest;
    }
    for (const TsvLine& line : tsv.lines) {
        if (line.cells.size() != 2 || line.cells[1].empty()) {
            diagnostics.Error(file, line.number, "expected a kind and a name");
            continue;
        }
        const std::string& kind = line.cells[0];
        const std::string& name = line.cells[1];
        if (!kKinds.count(kind)) {
            diagnostics.Error(file, line.number,
                              "\"" + kind + "\" is not a kind (template, sprite, clip, effect, sky)");
            continue;
        }
        // Names are unique across all kinds. On a repeat emplace keeps the first entry, whose line
        // the message quotes.
        const auto [at, added] = manifest.entries_.emplace(name, Entry{kind, line.number});
        if (!added) {
            diagnostics.Error(file, line.number,
                              "\"" + name + "\" is listed twice (first on line " + std::to_string(at->second.line) +
                                  ")");
        }
    }
    return manifest;
}

bool AssetManifest::Use(std::string_view kind, const std::string& name) {
    // Marked before the lookup, so an asset listed under the wrong kind is not reported as unused
    // too.
    used_.insert(name);
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.kind == kind;
}

void AssetManifest::ReportUnused(Diagnostics& diagnostics) const {
    for (const auto& [name, entry] : entries_) {
        if (!used_.count(name)) {
            diagnostics.Error(file_, entry.line, "\"" + name + "\" is listed but no table uses it");
        }
    }
}

} // namespace bb::tablec
