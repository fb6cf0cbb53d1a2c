/*
 * Registers a component as the asset store's custom loader, captured in a Ref and checked on every
 * request, so once the component is gone requests get nothing back.
 */
#include "Engine/Assets/CustomAssetLoader.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Ref.h"

namespace engine {

void CustomAssetLoader::Initialize(AssetStore& store) {
    store.SetCustomLoader([self = Ref<CustomAssetLoader>(this)](std::string_view name,
                                                                std::string_view type) -> std::optional<std::string> {
        CustomAssetLoader* loader = self.Get();
        return loader != nullptr ? loader->Serve(name, type) : std::nullopt;
    });
}

} // namespace engine
