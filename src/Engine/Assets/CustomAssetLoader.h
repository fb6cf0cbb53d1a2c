#pragma once

#include "Engine/Core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetStore;

// A component that serves assets before the bundle does (a development
// override, for instance). The asset start-up installs one that sits on its
// own scene object; it serves only while it exists.
class CustomAssetLoader : public Component {
public:
    // Makes this component the store's custom loader.
    void Initialize(AssetStore& store);

    // The bytes of (name, type), or nothing to let the bundle answer.
    virtual std::optional<std::string> Serve(std::string_view name, std::string_view type) = 0;
};

} // namespace engine
