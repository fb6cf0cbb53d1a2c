#pragma once

#include "Engine/Assets/AssetStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace bb {

// Synchronous loading of a packaged asset by its bare name and type, through
// the engine's asset store. A missing asset gives null; nothing throws for it.
class XLoad {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return engine::AssetStore::Instance().Load<T>(name);
    }
    // A new copy, without parent, of the template `name`; null when missing.
    static engine::Node* LoadAndInstantiate(std::string_view name);
    // The text of a data asset; empty when missing.
    static std::string LoadText(std::string_view fileName);
};

} // namespace bb
