/*
 * Answers what the enabled groups at and above a node add up to, by walking the parents on each
 * call with nothing cached, so a changed group or a moved node counts at once. Alpha multiplies
 * along the whole walk, while the two flags stop at the first group that switches them off.
 */
#include "Engine/Ui/CanvasGroup.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gives null for a disabled group too, so the walks treat it as missing.
const CanvasGroup* GroupOn(const Node& node) {
    const CanvasGroup* group = node.GetComponent<CanvasGroup>();
    return group != nullptr && group->Enabled() ? group : nullptr;
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.0f;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const CanvasGroup* group = GroupOn(*n)) {
            alpha *= group->alpha_;
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const CanvasGroup* group = GroupOn(*n); group != nullptr && !group->interactable_) {
            return false;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const CanvasGroup* group = GroupOn(*n); group != nullptr && !group->blocksRaycasts_) {
            return false;
        }
    }
    return true;
}

void CanvasGroup::Read(const TemplateFields& fields) {
    // Goes through SetAlpha so that template values are clamped as well.
    SetAlpha(fields.Float("alpha", alpha_));
    interactable_ = fields.Bool("interactable", interactable_);
    blocksRaycasts_ = fields.Bool("blocksRaycasts", blocksRaycasts_);
}

} // namespace engine
