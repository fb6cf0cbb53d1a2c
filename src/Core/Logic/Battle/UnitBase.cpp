/*
 * Stores a unit's record or position first, then calls the subclass hook, which finds it in place.
 */
#include "Core/Logic/Battle/UnitBase.h"

#include <utility>

namespace bb {

void UnitBase::Init(std::shared_ptr<bb::UnitData> data) {
    unitData = std::move(data);
    OnInit();
}

void UnitBase::SetPos(Vector3 pos) {
    unitData->Pos = pos;
    OnSetPos();
}

} // namespace bb
