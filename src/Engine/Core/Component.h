#pragma once

#include "Engine/Core/Object.h"

#include <string>

namespace engine {

class Node;
class TemplateFields;

// A behaviour attached to a node. The engine calls, in this order:
//   Awake        once, when the node first becomes active in the hierarchy
//                (also when the component itself is disabled);
//   OnEnable     each time it becomes active and enabled (re-activating a
//                pooled copy calls it again, which is where components reset
//                themselves for reuse);
//   Start        once, in the first frame it is active and enabled, before
//                its first Update;
//   FixedUpdate  each fixed step, Update and LateUpdate each frame, while
//                active and enabled and started;
//   OnDisable    each time it stops being active and enabled;
//   OnDestroy    once, when it is freed at the end of the frame it was
//                destroyed in (only if Awake ran).
// Pause and quit notifications go to every active, enabled component.
// A callback that throws is logged; the loop goes on.
class Component : public Object {
public:
    Component() = default;

    Node& GetNode() const { return *node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // The component type name this component was created under by the
    // component registry (empty for components added in code).
    const std::string& TypeName() const { return typeName_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Around every change of the node's parent (Node::SetParent, whatever
    // the caller): a component whose geometry is relative to the parent
    // keeps it right here. Called whether or not the component is awake.
    virtual void OnBeforeParentChange() {}
    virtual void OnParentChanged(bool /*keptWorldPose*/) {}

    // Reads this component's fields from a template or scene file. Runs once
    // the whole copy has been built (so references to other nodes of the copy
    // resolve) and before any Awake of the copy.
    virtual void Read(const TemplateFields& /*fields*/) {}

private:
    friend class Node;
    friend class ComponentRunner;
    friend class ComponentRegistry;
    friend class Destruction;

    // Brings the callbacks in line with the node's state and the enabled flag.
    void Refresh();
    void Teardown();

    Node* node_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyCalled_ = false;
    int runIndex_ = -1; // position in the runner's list while live
};

} // namespace engine
