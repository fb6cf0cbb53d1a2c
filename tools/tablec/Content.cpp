/*
 * Loads the table files of a folder into typed rows. ReadSources collects the texts by file name,
 * and ParseContent works from that map alone, without touching the disk. Both put problems into
 * Diagnostics and carry on, so a result may be incomplete and the diagnostics must be looked at
 * with it.
 */
#include "tablec/Content.h"

#include "tablec/RowParser.h"
#include "tablec/TsvTable.h"

#include <fstream>
#include <set>
#include <sstream>

namespace bb::tablec {
namespace {

std::string Shown(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

} // namespace

Content ParseContent(const std::map<std::string, std::string>& sources, const std::string& folder,
                     Diagnostics& diagnostics) {
    Content content;
    std::set<std::string> known;
    // Runs once per row type, so the return below only moves on to the next table.
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        const std::string name = SourceName<Row>();
        known.insert(name);
        const auto found = sources.find(name);
        if (found == sources.end()) {
            diagnostics.Error(Shown(folder, name), 1, "the table file is missing");
            // The table stays without rows but still gets its file name.
            content.Get<Row>().file = Shown(folder, name);
            return;
        }
        const TsvTable tsv = ParseTsv(found->second, Shown(folder, name), diagnostics);
        content.Get<Row>() = ParseRows<Row>(tsv, diagnostics);
    });
    // Catches files that no row type claims. A misspelled name is reported twice: as missing above
    // and as unknown here.
    for (const auto& [name, text] : sources) {
        if (!known.count(name)) {
            diagnostics.Error(Shown(folder, name), 1, "not one of the twelve table files");
        }
    }
    return content;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

std::map<std::string, std::string> ReadSources(const std::filesystem::path& folder, Diagnostics& diagnostics) {
    std::map<std::string, std::string> sources;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the reason is reported below. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tsv") {
            continue;
        }
        std::string text;
        if (!ReadTextFile(entry.path(), text)) {
            diagnostics.Error(entry.path().generic_string(), 1, "cannot be read");
            continue;
        }
        sources[entry.path().filename().string()] = std::move(text);
    }
    if (error) {
        diagnostics.Error(folder.generic_string(), 1, "cannot be read: " + error.message());
    }
    return sources;
}

} // namespace bb::tablec
