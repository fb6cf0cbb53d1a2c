#pragma once

#include "Engine/Ui/LayoutGroup.h"

namespace engine {

// Lays out its children top to bottom (see LayoutGroup).
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace engine
