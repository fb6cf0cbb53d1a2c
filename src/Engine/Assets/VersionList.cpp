/*
 * Reads, writes and builds the list of a bundle's assets. Scan makes a list from a folder, ToJson
 * turns it into text, and Parse reads such text back, checking every entry. An asset is identified
 * by name and type together, while its file is a path relative to the bundle with forward slashes.
 */
#include "Engine/Assets/VersionList.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetHash.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

VersionList VersionList::Parse(std::string_view json) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw AssetError("version list: not valid JSON");
    }
    VersionList list;
    if (!doc.contains("version") || !doc["version"].is_number_integer() || !doc.contains("assets") ||
        !doc["assets"].is_array()) {
        throw AssetError("version list: needs \"version\" and \"assets\"");
    }
    list.version = doc["version"].get<int64_t>();
    for (const auto& a : doc["assets"]) {
        // A missing member is read as null and so fails its kind test. The size must be a whole
        // number that is not negative.
        if (!a.is_object() || !a.value("name", nlohmann::json()).is_string() ||
            !a.value("type", nlohmann::json()).is_string() || !a.value("file", nlohmann::json()).is_string() ||
            !a.value("size", nlohmann::json()).is_number_unsigned() || !a.value("hash", nlohmann::json()).is_string()) {
            throw AssetError("version list: an entry needs name, type, file, size and hash");
        }
        Entry e{a["name"].get<std::string>(), a["type"].get<std::string>(), a["file"].get<std::string>(),
                a["size"].get<uint64_t>(), a["hash"].get<std::string>()};
        // One refused path rejects the whole list, so a caller never receives part of it.
        if (!IsSafeRelativePath(e.file)) {
            throw AssetError("version list: entry " + e.name + " has an unsafe file \"" + e.file + "\"");
        }
        list.entries.push_back(std::move(e));
    }
    return list;
}

std::string VersionList::ToJson() const {
    // The ordered JSON type keeps members in the order they are added, so equal lists give
    // identical text.
    nlohmann::ordered_json doc;
    doc["version"] = version;
    doc["assets"] = nlohmann::ordered_json::array();
    for (const Entry& e : entries) {
        nlohmann::ordered_json a;
        a["name"] = e.name;
        a["type"] = e.type;
        a["file"] = e.file;
        a["size"] = e.size;
        a["hash"] = e.hash;
        doc["assets"].push_back(std::move(a));
    }
    return doc.dump(1) + "\n";
}

std::string VersionList::TypeOfFile(const std::filesystem::path& relative) {
    // A folder counts only if something follows it: "sprites/ui/icon.png" gives "sprites", but a
    // file called "sprites" directly in the bundle gives an empty text and ends up as "bytes".
    const std::string top = relative.begin() != relative.end() && std::next(relative.begin()) != relative.end()
                                ? relative.begin()->string()
                                : std::string();
    if (top == "templates") {
        return "template";
    }
    if (top == "scenes") {
        return "scene";
    }
    if (top == "sprites") {
        return "sprite";
    }
    if (top == "sounds") {
        return "audio";
    }
    if (top == "materials") {
        return "material";
    }
    if (top == "fonts") {
        return "font";
    }
    return "bytes";
}

VersionList VersionList::Scan(const std::filesystem::path& bundle, int64_t version) {
    VersionList list;
    list.version = version;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& item : std::filesystem::recursive_directory_iterator(bundle)) {
        if (!item.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative = std::filesystem::relative(item.path(), bundle);
        // The whole relative path is compared, so only a file of this name at the top of the
        // bundle is left out.
        if (relative == kFileName) {
            continue;
        }
        Entry e;
        // Subfolders and the extension are not part of the name: "sprites/a/icon.png" and
        // "sprites/b/icon.jpg" are both the sprite "icon" and clash below.
        e.name = relative.stem().string();
        e.type = TypeOfFile(relative);
        // Gives forward slashes on every platform, as IsSafeRelativePath refuses backslashes.
        e.file = relative.generic_string();
        e.size = static_cast<uint64_t>(item.file_size());
        e.hash = AssetHash::OfFile(item.path()).value_or("");
        if (!seen.insert({e.type, e.name}).second) {
            throw AssetError("bundle: two files give the " + e.type + " \"" + e.name + "\" (one is " + e.file + ")");
        }
        list.entries.push_back(std::move(e));
    }
    // Directory iteration has no fixed order; sorting by file makes the list the same from run to
    // run.
    std::sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    return list;
}

// Parse does not look for duplicates, so the first match in list order wins. The pointer refers
// into `entries` and is valid only while that vector is unchanged.
const VersionList::Entry* VersionList::Find(std::string_view name, std::string_view type) const {
    for (const Entry& e : entries) {
        if (e.name == name && e.type == type) {
            return &e;
        }
    }
    return nullptr;
}

bool VersionList::IsSafeRelativePath(std::string_view file) {
    // The empty test comes first because front() needs at least one character.
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos ||
        file.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: for "a/" the second
    // pass starts at 2, finds an empty part and refuses the path. "a//b" fails in the same way.
    while (start <= file.size()) {
        const std::size_t slash = file.find('/', start);
        const std::string_view part = file.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace engine
