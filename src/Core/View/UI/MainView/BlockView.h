#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace bb {

// The root of a block card ("Block1".."Block9").
//
// Template fields: "originBlock" (the anchor cell's node), "OriginOffset"
// (from the centre of the block's anchor cell to the card's pivot, in
// board-local units).
class BlockView : public engine::Component {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> originBlock;
    glm::vec3 OriginOffset{0.0f};
};

} // namespace bb
