#pragma once

namespace engine {

// The camera rig's place in the frame, after the components' LateUpdate
// (so cameras see where this frame's movement left their targets): first
// every target group takes its members' centre, then every virtual camera
// computes its pose, then every camera brain shows the live one. It
// installs itself when the first group, virtual camera or brain is enabled.
class CameraRig {
public:
    static void EnsureInstalled();
    static void Step();
};

} // namespace engine
