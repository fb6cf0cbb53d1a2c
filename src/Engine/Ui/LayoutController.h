#pragma once

namespace engine {

// A component beside a layout group that wants to hear when the group lays
// out each axis (to adjust the children, and maybe ask for another rebuild).
// The group calls every active, enabled one on its node, horizontal axis
// first, each right after it has arranged that axis.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
