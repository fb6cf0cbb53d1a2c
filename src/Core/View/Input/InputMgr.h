#pragma once

#include "Core/Share/Tools/Singleton.h"

namespace bb {

// The freeze taps: while the hero is frozen, every press of the primary
// pointer (anywhere) is one tap on its freeze state.
class InputMgr : public Singleton<InputMgr> {
public:
    // Once per rendered frame while a battle runs.
    void Update();
};

} // namespace bb
