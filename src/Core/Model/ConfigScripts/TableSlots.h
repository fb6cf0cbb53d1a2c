/*
 * Owns one table of each type and lets a single generic callable visit them all in load order.
 * Tables fills the slots through that visit, assigning each one as it comes, so a slot is null
 * until its turn has succeeded.
 */
#pragma once

#include "Core/Model/ConfigScripts/TbAgentAttack.h"
#include "Core/Model/ConfigScripts/TbAgentSkill.h"
#include "Core/Model/ConfigScripts/TbBattleAgentBasic.h"
#include "Core/Model/ConfigScripts/TbBattleAgentGrowth.h"
#include "Core/Model/ConfigScripts/TbBlockGrowth.h"
#include "Core/Model/ConfigScripts/TbBlockShape.h"
#include "Core/Model/ConfigScripts/TbDrawBlock.h"
#include "Core/Model/ConfigScripts/TbDrawBlockCommon.h"
#include "Core/Model/ConfigScripts/TbLevelMap.h"
#include "Core/Model/ConfigScripts/TbLevelMonsters.h"
#include "Core/Model/ConfigScripts/TbSounds.h"
#include "Core/Model/ConfigScripts/TbSwordGrowth.h"

#include <memory>

namespace bb {

// The twelve tables of a holder, each null until it is loaded.
struct TableSlots {
    std::unique_ptr<TbSounds> tbSounds;
    std::unique_ptr<TbBattleAgentBasic> tbBattleAgentBasic;
    std::unique_ptr<TbBattleAgentGrowth> tbBattleAgentGrowth;
    std::unique_ptr<TbLevelMonsters> tbLevelMonsters;
    std::unique_ptr<TbAgentAttack> tbAgentAttack;
    std::unique_ptr<TbAgentSkill> tbAgentSkill;
    std::unique_ptr<TbLevelMap> tbLevelMap;
    std::unique_ptr<TbDrawBlock> tbDrawBlock;
    std::unique_ptr<TbDrawBlockCommon> tbDrawBlockCommon;
    std::unique_ptr<TbBlockShape> tbBlockShape;
    std::unique_ptr<TbBlockGrowth> tbBlockGrowth;
    std::unique_ptr<TbSwordGrowth> tbSwordGrowth;

    // Calls fn(slot) for each table in the order the files are loaded.
    template <class Fn>
    void ForEachInLoadOrder(Fn&& fn) {
        // Each slot is passed as an lvalue of its own unique_ptr type, so fn must accept all
        // twelve types, as a generic lambda does, and may assign to the slot. The sequence repeats
        // TableLoadOrder in TableSchema.h by hand; a change to one needs the same change in the
        // other.
        fn(tbSounds);
        fn(tbBattleAgentBasic);
        fn(tbBattleAgentGrowth);
        fn(tbLevelMonsters);
        fn(tbAgentAttack);
        fn(tbAgentSkill);
        fn(tbLevelMap);
        fn(tbDrawBlock);
        fn(tbDrawBlockCommon);
        fn(tbBlockShape);
        fn(tbBlockGrowth);
        fn(tbSwordGrowth);
    }
};

} // namespace bb
