/*
 * Gives generic code a compile-time view of each table row: the names of its table class and file,
 * the function that builds it, and an ordered walk over its fields. A caller picks RowSchema<Row>,
 * hands Fields a row and a callable, and gets one call per field with the field's name and a
 * reference to it. ForEachRowType supplies the row types themselves, so one callable can be run
 * over the whole set in load order. Nothing here holds state: the names are constants and the
 * walks are templates.
 */
#pragma once

#include "Core/Model/ConfigScripts/AgentAttack.h"
#include "Core/Model/ConfigScripts/AgentSkill.h"
#include "Core/Model/ConfigScripts/BattleAgentBasic.h"
#include "Core/Model/ConfigScripts/BattleAgentGrowth.h"
#include "Core/Model/ConfigScripts/BlockGrowth.h"
#include "Core/Model/ConfigScripts/BlockShape.h"
#include "Core/Model/ConfigScripts/DrawBlock.h"
#include "Core/Model/ConfigScripts/DrawBlockCommon.h"
#include "Core/Model/ConfigScripts/LevelMap.h"
#include "Core/Model/ConfigScripts/LevelMonsters.h"
#include "Core/Model/ConfigScripts/Sounds.h"
#include "Core/Model/ConfigScripts/SwordGrowth.h"

#include <string_view>
#include <type_traits>

namespace bb {

// The one description of the twelve table files: for each row type its table
// class name, its file name and its fields in file order. The game's row
// readers and text forms and the table compiler (tools/tablec: source header,
// cell parsing, encoding) all walk these lists, so they cannot disagree on
// the order or the type of a field.
//
// Deserialize is the row's factory from a TableBuffer.
// Fields(row, visit) calls visit(name, field) for every field in file order;
// the field's C++ type fixes its encoding: int32_t a compact integer, float
// 4 bytes, std::string a sized text, std::vector<T> a counted list of T.
template <class Row>
struct RowSchema;

// The primary template is declared but not defined, so naming a row type that has no
// specialization stops the build instead of yielding a table without fields. A new row type needs
// its specialization here and an entry in TableLoadOrder.
template <>
struct RowSchema<Sounds> {
    // Tables uses this text as the key in the TableMap that it hands to Resolve, so changing it
    // changes the name a table is found under.
    static constexpr std::string_view TableName = "TbSounds";
    static constexpr std::string_view FileName = "tbsounds";
    static constexpr auto Deserialize = &Sounds::DeserializeSounds;
    // Row is deduced from the argument: a const row yields const references and a mutable row
    // yields writable ones, so one list serves both printing and filling.
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        // The name is a separate text beside the member, so renaming the member leaves the text as
        // it was until it is changed too.
        visit("Id", row.Id);
        visit("ResourcePath", row.ResourcePath);
    }
};

template <>
struct RowSchema<BattleAgentBasic> {
    static constexpr std::string_view TableName = "TbBattleAgentBasic";
    static constexpr std::string_view FileName = "tbbattleagentbasic";
    static constexpr auto Deserialize = &BattleAgentBasic::DeserializeBattleAgentBasic;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        // The file stores values without names, so position alone ties a value to its field.
        // Swapping two calls of the same type still compiles, but a file written before the swap
        // would then load with the two values exchanged.
        visit("Id", row.Id);
        visit("Name", row.Name);
        visit("BodyX", row.BodyX);
        visit("BodyY", row.BodyY);
        visit("BodyZ", row.BodyZ);
        visit("PatrolRange", row.PatrolRange);
        visit("AtkType", row.AtkType);
        visit("AtkRange", row.AtkRange);
        visit("MoveSpeed", row.MoveSpeed);
        visit("AttackId", row.AttackId);
        visit("BaseAtkSpeed", row.BaseAtkSpeed);
        visit("SkillId", row.SkillId);
    }
};

template <>
struct RowSchema<BattleAgentGrowth> {
    static constexpr std::string_view TableName = "TbBattleAgentGrowth";
    static constexpr std::string_view FileName = "tbbattleagentgrowth";
    static constexpr auto Deserialize = &BattleAgentGrowth::DeserializeBattleAgentGrowth;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        // Id comes first in all twelve lists, so it is also the first value of an encoded row.
        visit("Id", row.Id);
        visit("Lv", row.Lv);
        visit("Name", row.Name);
        visit("MaxHp", row.MaxHp);
        visit("Atk", row.Atk);
        visit("AtkSpeed", row.AtkSpeed);
        visit("KillCoin", row.KillCoin);
    }
};

template <>
struct RowSchema<LevelMonsters> {
    static constexpr std::string_view TableName = "TbLevelMonsters";
    static constexpr std::string_view FileName = "tblevelmonsters";
    static constexpr auto Deserialize = &LevelMonsters::DeserializeLevelMonsters;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("Level", row.Level);
        visit("BatchId", row.BatchId);
        visit("MonsterId", row.MonsterId);
        // The member's declared C++ type, not anything written here, decides how the visitor
        // treats it, so changing that type in the row class changes the file format as well.
        visit("Pos", row.Pos);
    }
};

template <>
struct RowSchema<AgentAttack> {
    static constexpr std::string_view TableName = "TbAgentAttack";
    static constexpr std::string_view FileName = "tbagentattack";
    static constexpr auto Deserialize = &AgentAttack::DeserializeAgentAttack;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("AtkDamageTimePercent", row.AtkDamageTimePercent);
        visit("AtkWait", row.AtkWait);
        visit("AtkSoundId", row.AtkSoundId);
        visit("AtkEffectTimePercent", row.AtkEffectTimePercent);
        visit("AtkEffectRes", row.AtkEffectRes);
    }
};

template <>
struct RowSchema<AgentSkill> {
    static constexpr std::string_view TableName = "TbAgentSkill";
    static constexpr std::string_view FileName = "tbagentskill";
    static constexpr auto Deserialize = &AgentSkill::DeserializeAgentSkill;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("BaseHarm", row.BaseHarm);
        visit("HarmPer", row.HarmPer);
        visit("SkillTimes", row.SkillTimes);
        visit("AfterSkillTime", row.AfterSkillTime);
        visit("CircleRange", row.CircleRange);
        visit("SkillDuration", row.SkillDuration);
        visit("ShowSlider", row.ShowSlider);
    }
};

template <>
struct RowSchema<LevelMap> {
    static constexpr std::string_view TableName = "TbLevelMap";
    static constexpr std::string_view FileName = "tblevelmap";
    static constexpr auto Deserialize = &LevelMap::DeserializeLevelMap;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("MapRes", row.MapRes);
        visit("BossMapRes", row.BossMapRes);
        visit("SkyboxRes", row.SkyboxRes);
    }
};

template <>
struct RowSchema<DrawBlock> {
    static constexpr std::string_view TableName = "TbDrawBlock";
    static constexpr std::string_view FileName = "tbdrawblock";
    static constexpr auto Deserialize = &DrawBlock::DeserializeDrawBlock;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("Probability", row.Probability);
        visit("Rarity", row.Rarity);
    }
};

template <>
struct RowSchema<DrawBlockCommon> {
    // TbDrawBlock is a prefix of this name, and tbdrawblock of the file name below, so a lookup
    // has to compare whole names.
    static constexpr std::string_view TableName = "TbDrawBlockCommon";
    static constexpr std::string_view FileName = "tbdrawblockcommon";
    static constexpr auto Deserialize = &DrawBlockCommon::DeserializeDrawBlockCommon;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("BasePay", row.BasePay);
        visit("RarityProbability", row.RarityProbability);
    }
};

template <>
struct RowSchema<BlockShape> {
    static constexpr std::string_view TableName = "TbBlockShape";
    static constexpr std::string_view FileName = "tbblockshape";
    // The pointer type is taken from the named function, so the schemas need no common signature.
    static constexpr auto Deserialize = &BlockShape::DeserializeBlockShape;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("Items", row.Items);
    }
};

template <>
struct RowSchema<BlockGrowth> {
    static constexpr std::string_view TableName = "TbBlockGrowth";
    static constexpr std::string_view FileName = "tbblockgrowth";
    static constexpr auto Deserialize = &BlockGrowth::DeserializeBlockGrowth;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("Attack", row.Attack);
        visit("DissolveCoin", row.DissolveCoin);
    }
};

template <>
struct RowSchema<SwordGrowth> {
    static constexpr std::string_view TableName = "TbSwordGrowth";
    static constexpr std::string_view FileName = "tbswordgrowth";
    static constexpr auto Deserialize = &SwordGrowth::DeserializeSwordGrowth;
    template <class Row, class Visit>
    static void Fields(Row& row, Visit&& visit) {
        visit("Id", row.Id);
        visit("BaseAttack", row.BaseAttack);
        visit("SkillId", row.SkillId);
        visit("SkillAttack", row.SkillAttack);
        visit("SwordName", row.SwordName);
        visit("SwordCName", row.SwordCName);
        visit("SwordIconRes", row.SwordIconRes);
        // A new field needs its visit at the place it has in the file. Files written without it
        // must be built again, since a reader walking the longer list would take the bytes that
        // follow for the missing value.
        visit("SkillIconRes", row.SkillIconRes);
    }
};

// The row types in the order the tables are loaded.
template <class... Rows>
struct RowTypeList {};

using TableLoadOrder = RowTypeList<Sounds, BattleAgentBasic, BattleAgentGrowth, LevelMonsters, AgentAttack, AgentSkill,
                                   LevelMap, DrawBlock, DrawBlockCommon, BlockShape, BlockGrowth, SwordGrowth>;

// Calls fn(std::type_identity<Row>{}) for each row type in load order.
template <class Fn>
void ForEachRowType(Fn&& fn) {
    // The empty RowTypeList argument is there only so that the lambda can deduce the pack Rows
    // from it. The fold over the comma operator runs the calls from left to right, so fn sees
    // Sounds first and SwordGrowth last. fn is called as an lvalue each time, so state it keeps
    // carries over from one row type to the next.
    [&]<class... Rows>(RowTypeList<Rows...>) { (fn(std::type_identity<Rows>{}), ...); }(TableLoadOrder{});
}

} // namespace bb
