#pragma once

#include "Engine/Core/Component.h"

namespace engine {

class Node;

// Settings for a node's whole subtree: the alpha multiplies the colours of
// every graphic below; a group that is not interactable turns off the
// buttons and toggles below; one that does not block raycasts lets the
// pointer pass through everything below to what lies underneath. Groups
// nest: alphas multiply, and any group up the tree can switch the other two
// off. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // What the groups on `node` and above it make of it.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);

    void Read(const TemplateFields& fields) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
