#pragma once

#include "Engine/Ui/LayoutGroup.h"

namespace engine {

// Lays out its children left to right (see LayoutGroup).
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace engine
