/*
 * Turns loaded assets into a node or a string, passing a failed load on as null or empty text.
 */
#include "Core/Share/Load/XLoad.h"

#include "Engine/Assets/BytesAsset.h"
#include "Engine/Assets/Template.h"

namespace bb {

engine::Node* XLoad::LoadAndInstantiate(std::string_view name) {
    std::shared_ptr<engine::Template> t = Load<engine::Template>(name);
    return t ? t->Instantiate(nullptr) : nullptr;
}

std::string XLoad::LoadText(std::string_view fileName) {
    std::shared_ptr<engine::BytesAsset> text = Load<engine::BytesAsset>(fileName);
    // An asset without bytes looks the same as a missing one.
    return text ? text->Bytes() : std::string();
}

} // namespace bb
