/*
 * Resolves a view root's rectangle lazily: while the stored reference is empty, each call searches
 * the node again.
 */
#include "Core/View/UI/UIBase/Base/ViewComponents.h"

#include "Engine/Core/Node.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

engine::RectTransform* ViewComponents::Rect() {
    if (!rect) {
        rect = engine::Ref<engine::RectTransform>(GetNode().GetComponent<engine::RectTransform>());
    }
    return rect.Get();
}

} // namespace bb
