/*
 * Looks up a Chinese display label for a member of a battle type, given the type and the member's
 * name as text. The labels sit in one fixed table, keyed by type and then listed per member; the
 * lookup finds the type's list, scans it for the name and falls back to the name itself. Nothing
 * ties the table to the declarations it describes, so a renamed member still compiles and simply
 * shows its raw name until its entry is changed too.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ReflectionTools.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Debugger/BattleDebugAttribute.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"

#include <unordered_map>
#include <vector>

namespace bb {
namespace {

// Both the name and its label come from literals; the view stays valid because string literals
// live as long as the program.
struct LabelledMember {
    std::string_view member;
    BattleDebugAttribute attribute;
};

using LabelTable = std::unordered_map<std::type_index, std::vector<LabelledMember>>;

const LabelTable& Labels() {
    // Built on the first call and constant afterwards, so references into it stay valid. The type
    // key is needed because names repeat: All is listed under both MoveTypes and AttackPatterns.
    static const LabelTable table{
        {typeid(BattleAttributes),
         {
             {"YAttack", BattleDebugAttribute("攻击")},
             {"YSplashAtk", BattleDebugAttribute("溅射攻击")},
             {"AttackAdditionalDamage", BattleDebugAttribute("普攻附加伤害")},
             {"SpellAdditionalDamage", BattleDebugAttribute("技能附加伤害")},
             {"Pierces", BattleDebugAttribute("穿透")},
             {"Def", BattleDebugAttribute("防御")},
             {"MaxHp", BattleDebugAttribute("最大血量")},
             {"YHp", BattleDebugAttribute("血量")},
             {"AtkRange", BattleDebugAttribute("攻击距离")},
             {"ViewRange", BattleDebugAttribute("视野范围")},
             {"SelectRange", BattleDebugAttribute("目标选择范围")},
             {"AttackCD", BattleDebugAttribute("攻击间隔")},
             {"MoveSpeed", BattleDebugAttribute("移动速度")},
             {"StopMove", BattleDebugAttribute("禁止移动")},
             {"AngularSpeed", BattleDebugAttribute("转身速度")},
             {"BulletSpeed", BattleDebugAttribute("子弹速度")},
             {"DamageMultiplier", BattleDebugAttribute("普攻伤害系数")},
             {"TakenDamageMultiplier", BattleDebugAttribute("普攻承伤系数")},
             {"SpellDamageMultiplier", BattleDebugAttribute("技能伤害系数")},
             {"HealMultiplier", BattleDebugAttribute("治疗系数")},
             {"MeleeTakenDamageMultiplier", BattleDebugAttribute("近战普攻承伤系数")},
             {"MeleeSpellTakenDamageMultiplier", BattleDebugAttribute("近战技能承伤系数")},
             {"RangedTakenDamageMultiplier", BattleDebugAttribute("远程普攻承伤系数")},
             {"RangedSpellTakenDamageMultiplier", BattleDebugAttribute("远程技能承伤系数")},
             {"BuildingAtkDmgMultiplier", BattleDebugAttribute("普攻建筑系数")},
             {"SpellTakenDamageMultiplier", BattleDebugAttribute("技能承伤系数")},
             {"BuildingSkillDmgMultiplier", BattleDebugAttribute("技能建筑系数")},
             {"HeroDmgMultiplier", BattleDebugAttribute("英雄伤害系数")},
             {"CriticalChance", BattleDebugAttribute("暴击率")},
             {"CriticalDamage", BattleDebugAttribute("暴击伤害")},
             {"CriticalResistance", BattleDebugAttribute("暴伤抵抗")},
             {"CullValue", BattleDebugAttribute("斩杀线")},
             {"Hit", BattleDebugAttribute("命中")},
             {"Evasion", BattleDebugAttribute("闪避")},
             {"FrostMultiplier", BattleDebugAttribute("冰冻系数")},
             {"MinAtkRange", BattleDebugAttribute("最小攻击距离")},
             {"ShieldNum", BattleDebugAttribute("次数护盾")},
             {"Size", BattleDebugAttribute("攻击范围")},
             {"SpellPierces", BattleDebugAttribute("法术穿透")},
             {"SpellResistance", BattleDebugAttribute("法术抵抗")},
         }},
        {typeid(MoveTypes),
         {{"Ground", BattleDebugAttribute("地面")},
          {"Flying", BattleDebugAttribute("飞行")},
          {"All", BattleDebugAttribute("全选")}}},
        {typeid(AttackPatterns),
         {{"Melee", BattleDebugAttribute("近战")},
          {"Ranged", BattleDebugAttribute("远程")},
          {"All", BattleDebugAttribute("全选")}}},
        {typeid(SkillType), {{"Active", BattleDebugAttribute("主动")}, {"Passive", BattleDebugAttribute("被动")}}},
    };
    return table;
}

} // namespace

std::string ReflectionTools::GetFieldDebugAttributeName(std::type_index type, std::string_view fieldName) {
    // The match is on the exact type, so a class derived from BattleAttributes finds no list.
    const auto found = Labels().find(type);
    if (found != Labels().end()) {
        for (const LabelledMember& labelled : found->second) {
            // Case counts: MaxHp with BattleAttributes finds the entry 最大血量, while maxHp matches
            // nothing and comes back as maxHp.
            if (labelled.member == fieldName) {
                return labelled.attribute.Name;
            }
        }
    }
    // Reached for an unlisted type as well as an unlisted name. The result is a copy, so it may
    // outlive the caller's view.
    return std::string(fieldName);
}

} // namespace bb
