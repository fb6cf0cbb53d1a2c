/*
 * Counts frame time from each enabling and, once the delay is reached, hands its own node back to
 * the pool found by the node's name.
 */
#include "Core/View/Battle/AutoReturnToPool.h"

#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"

namespace bb {

void AutoReturnToPool::OnEnable() {
    elapsed = 0.0f;
}

void AutoReturnToPool::Update() {
    elapsed += engine::Time::DeltaTime();
    // With a delay of 1 and frames of 0.4 s, elapsed reads 0.4, 0.8, 1.2, so the third frame
    // returns it.
    if (elapsed >= delay) {
        ReturnNow();
    }
}

void AutoReturnToPool::ReturnNow() {
    elapsed = 0.0f;
    TemplatePoolMgr& pools = TemplatePoolMgr::Instance();
    if (pools.FindPool(GetNode().Name()) != nullptr) {
        pools.ReturnObject(GetNode().Name(), &GetNode());
    } else {
        // Its pool is gone (released at quit): nothing would take it back.
        engine::Destroy(&GetNode());
    }
}

// A template without the field keeps the present delay.
void AutoReturnToPool::Read(const engine::TemplateFields& fields) {
    delay = fields.Float("delay", delay);
}

} // namespace bb
