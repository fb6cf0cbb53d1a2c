/*
 * Turns meteor events from the bus into pooled effects and sounds. Init subscribes the handlers
 * and Release takes them off again, so events have an effect only between the two. A map from
 * meteor id to trail links the events of one meteor: creation adds the entry, updates move its
 * trail, and removal or the end of the skill plays the impact and drops it. Aim markers are placed
 * without an entry in the map.
 */
#include "Core/View/Battle/Skill/MeteorViewController.h"

#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Audio/AudioMgr.h"

namespace bb {
namespace {

using RemoveFromEvent = void (MeteorViewController::*)(CoreEvent&);
// RemoveMeteor is overloaded, so its address alone would be ambiguous as a template argument; the
// typed constant selects the event overload for both Register and Unregister.
constexpr RemoveFromEvent kRemove = &MeteorViewController::RemoveMeteor;

// An event that carries no Vector3 in object1 yields the world origin.
glm::vec3 PositionOf(const CoreEvent& e) {
    const Vector3* pos = e.object1.Get<Vector3>();
    return pos != nullptr ? pos->ToEngineVector<glm::vec3>() : glm::vec3(0.0f);
}

} // namespace

// Both branches must list the same handler and event pairs, or a subscription would outlive
// Release.
void MeteorViewController::RegisterHandlers(bool add) {
    EventMgr& bus = EventMgr::Instance();
    if (add) {
        bus.Register<&MeteorViewController::CreateMeteor>(EEventType::CreateMeteor, this);
        bus.Register<kRemove>(EEventType::RemoveMeteor, this);
        bus.Register<&MeteorViewController::UpdatePos>(EEventType::UpdateMeteor, this);
        bus.Register<&MeteorViewController::CreateMeteorAim>(EEventType::CreateMeteorAim, this);
        bus.Register<&MeteorViewController::StopSkill>(EEventType::StopMeteor, this);
    } else {
        bus.Unregister<&MeteorViewController::CreateMeteor>(EEventType::CreateMeteor, this);
        bus.Unregister<kRemove>(EEventType::RemoveMeteor, this);
        bus.Unregister<&MeteorViewController::UpdatePos>(EEventType::UpdateMeteor, this);
        bus.Unregister<&MeteorViewController::CreateMeteorAim>(EEventType::CreateMeteorAim, this);
        bus.Unregister<&MeteorViewController::StopSkill>(EEventType::StopMeteor, this);
    }
}

void MeteorViewController::Init() {
    meteorViews.clear();
    RegisterHandlers(true);
}

void MeteorViewController::Release() {
    RegisterHandlers(false);
    for (const auto& [id, trail] : meteorViews) {
        RemoveMeteor(id);
    }
    meteorViews.clear();
}

void MeteorViewController::CreateMeteor(CoreEvent& e) {
    engine::Node* trail = TemplatePoolMgr::Instance().GetObject(MeteorResPath);
    if (trail != nullptr) {
        trail->SetPosition(PositionOf(e));
    }
    // The id is recorded even when the pool gave no trail; later updates and the removal then find
    // the entry but have nothing to move or land.
    meteorViews[e.int1] = trail;
    AudioMgr::Instance().PlaySound(kFallSound, false, 1.0f, 1.0f);
}

void MeteorViewController::UpdatePos(CoreEvent& e) {
    const auto it = meteorViews.find(e.int1);
    if (it == meteorViews.end()) {
        return;
    }
    // The reference is resolved on every update, because the trail's node may be gone while its id
    // is still listed.
    if (engine::Node* trail = it->second.Get()) {
        trail->SetPosition(PositionOf(e));
    }
}

// The marker sits 0.02 above the reported point, so a target at height 0 gets its marker at 0.02.
void MeteorViewController::CreateMeteorAim(CoreEvent& e) {
    if (engine::Node* aim = TemplatePoolMgr::Instance().GetObject(MeteorAimResPath)) {
        aim->SetPosition(PositionOf(e) + glm::vec3(0.0f, 0.02f, 0.0f));
    }
}

void MeteorViewController::RemoveMeteor(CoreEvent& e) {
    const auto it = meteorViews.find(e.int1);
    if (it == meteorViews.end()) {
        return;
    }
    RemoveMeteor(e.int1);
    meteorViews.erase(e.int1);
}

// Leaves the map unchanged, which lets Release and StopSkill call it while they iterate over that
// map. An unknown id or a missing trail gives neither impact nor sound.
void MeteorViewController::RemoveMeteor(int id) {
    const auto it = meteorViews.find(id);
    engine::Node* trail = it != meteorViews.end() ? it->second.Get() : nullptr;
    if (trail == nullptr) {
        return;
    }
    if (engine::Node* hit = TemplatePoolMgr::Instance().GetObject(MeteorBoomResPath)) {
        // The trail's position has to be read before the trail goes back to the pool below.
        hit->SetPosition(trail->Position());
    }
    AudioMgr::Instance().PlaySound(kImpactSound, false, 1.0f, 1.0f);
    TemplatePoolMgr::Instance().ReturnObject(MeteorResPath, trail);
}

void MeteorViewController::StopSkill(CoreEvent& /*e*/) {
    for (const auto& [id, trail] : meteorViews) {
        RemoveMeteor(id);
    }
    meteorViews.clear();
}

} // namespace bb
