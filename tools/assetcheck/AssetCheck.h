#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace assetcheck {

// One asset someone asks for that is missing or lacks what its user looks up.
struct Problem {
    std::string kind; // "template", "audio", "material", "sprite", "clip"
    std::string key;
    std::string what;    // "missing", or what the copy lacks
    std::string askedBy; // the code or the table row that names it
};

// Checks a bundle: the keys the game's code loads (unit models, bars, effects, cameras, sounds),
// the keys the bundle's tables name (arenas, skies, unit models of every level's monsters, attack
// effects, sounds, sword pictures) and the assets the templates themselves name (sprites,
// materials, animation clips). Templates are built, so a reference between nodes of a template
// that does not resolve is found too. A picture that names no sprite (a world sprite, or an image
// on a node named as an icon or "Img") is reported as well: it would show as a plain square.
class AssetCheck {
public:
    // The bundle must have a version list; throws when it cannot be read.
    explicit AssetCheck(const std::filesystem::path& bundle);

    void CheckCode();
    void CheckTables();
    void CheckTemplates();
    const std::vector<Problem>& Problems() const { return problems_; }
    int TemplatesBuilt() const { return built_; }

    // A template's copy, checked; `needs` says what is wrong ("" when nothing).
    using Needs = std::function<std::string(engine::Node& copy)>;
    void RequireTemplate(const std::string& key, const std::string& askedBy, const Needs& needs = {});
    void RequireAsset(const std::string& kind, const std::string& key, const std::string& askedBy);

private:
    std::set<std::string> checked_;
    std::vector<Problem> problems_;
    int built_ = 0;
};

// assetcheck --bundle DIR [--pending KIND]...
//
// Prints every problem as "assetcheck: <kind> "<key>" (asked by <who>): <what>" and exits 1 when
// there is one. A kind named by --pending is reported as pending and does not fail the check.
int RunAssetCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace assetcheck
