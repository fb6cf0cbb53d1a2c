#pragma once

#include "tablec/Diagnostics.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace bb::tablec {

// The list of every asset the tables name (content/assets.tsv): a header
// "Kind<TAB>Name", then one asset per line. The kinds are "template" (arenas,
// boss areas, unit templates), "sprite", "clip" (sounds), "effect" and "sky".
// The presentation checks that each one exists; the table compiler checks
// that the tables name no asset missing from it and that it lists none they
// do not use.
class AssetManifest {
public:
    static AssetManifest Parse(std::string_view text, const std::string& file, Diagnostics& diagnostics);

    const std::string& File() const { return file_; }
    // True when `name` is listed as `kind`. Marks it as used either way.
    bool Use(std::string_view kind, const std::string& name);
    // Reports every listed asset that no table used.
    void ReportUnused(Diagnostics& diagnostics) const;

private:
    struct Entry {
        std::string kind;
        int line = 0;
    };
    std::string file_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> used_;
};

} // namespace bb::tablec
