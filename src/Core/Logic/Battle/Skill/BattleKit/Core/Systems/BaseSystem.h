#pragma once

namespace bb {

// A battle system, driven by the battle through these slots.
class BaseSystem {
public:
    virtual ~BaseSystem() = default;
    virtual void Setup() = 0;
    virtual void Init() = 0;
    virtual void LateInit() {}
    virtual void GameStart() = 0;
    virtual void OnReadyUpdate() {}
    virtual void Simulate() = 0;
    virtual void LateSimulate() = 0;
    virtual void Visualize() = 0;
    virtual void LateVisualize() = 0;
    virtual void GameEnd() = 0;
    virtual void Destroy() = 0;
    virtual void VisualDestroy() = 0;
};

} // namespace bb
