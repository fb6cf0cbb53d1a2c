#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
}

namespace bb {

// The component on the root of every view template, through which a view
// finds the parts of its copy. Each view's template carries a subclass whose
// fields are those parts, set in the template.
class ViewComponents : public engine::Component {
public:
    // The rectangle of its own scene object, looked up once; null when the
    // object has none.
    engine::RectTransform* Rect();

private:
    engine::Ref<engine::RectTransform> rect;
};

} // namespace bb
