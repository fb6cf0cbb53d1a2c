#pragma once

#include "Core/Share/Load/XLoad.h"
#include "Core/Share/Tools/Singleton.h"

#include <memory>
#include <string_view>

namespace bb {

// The game's resource loader: an asset by bare name and type, or null.
// Used for tables (engine::BytesAsset), templates (engine::Template), audio
// clips, materials and sprites.
class ResMgr : public Singleton<ResMgr> {
public:
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return XLoad::Load<T>(path);
    }
};

} // namespace bb
