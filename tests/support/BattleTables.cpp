/*
 * Builds a small, fixed set of battle tables in memory, with helpers that each turn one line of
 * values into a row. The tables refer to one another by number: a level's monster names a growth
 * row, whose id holds the agent and its level, and attack and skill ids are built from the agent
 * id too. A change to an id must therefore be carried through the other tables.
 */
#include "support/BattleTables.h"

namespace bb::test {
namespace {

Sounds Sound(int32_t id, const std::string& path) {
    Sounds row;
    row.Id = id;
    row.ResourcePath = path;
    return row;
}

// AttackId is 1 for each agent, so the attack rows carry ids of agent id times 100 plus 1: agent
// 301 goes with 30101.
BattleAgentBasic Basic(int32_t id, float patrolRange, int32_t atkType, float atkRange, float moveSpeed,
                       int32_t skillId) {
    BattleAgentBasic row;
    row.Id = id;
    row.Name = "agent " + std::to_string(id);
    row.BodyX = 0.5f;
    row.PatrolRange = patrolRange;
    row.AtkType = atkType;
    row.AtkRange = atkRange;
    row.MoveSpeed = moveSpeed;
    row.AttackId = 1;
    row.BaseAtkSpeed = 1000;
    row.SkillId = skillId;
    return row;
}

// The level is read off the last three digits of the id: 201001 gives Lv 1 and 300999 gives Lv
// 999. The four numbers after the id share a type, so swapping two of them still compiles.
BattleAgentGrowth Growth(int32_t id, int32_t maxHp, int32_t atk, int32_t atkSpeed, int32_t killCoin) {
    BattleAgentGrowth row;
    row.Id = id;
    row.Lv = id % 1000;
    row.MaxHp = maxHp;
    row.Atk = atk;
    row.AtkSpeed = atkSpeed;
    row.KillCoin = killCoin;
    return row;
}

AgentAttack Attack(int32_t id, float damagePercent, int32_t wait, int32_t soundId, float effectPercent,
                   const std::string& effect) {
    AgentAttack row;
    row.Id = id;
    row.AtkDamageTimePercent = damagePercent;
    row.AtkWait = wait;
    row.AtkSoundId = soundId;
    row.AtkEffectTimePercent = effectPercent;
    row.AtkEffectRes = effect;
    return row;
}

AgentSkill Skill(int32_t id, int32_t baseHarm, float harmPer, int32_t skillTimes, int32_t afterSkillTime,
                 float circleRange, int32_t skillDuration) {
    AgentSkill row;
    row.Id = id;
    row.BaseHarm = baseHarm;
    row.HarmPer = harmPer;
    row.SkillTimes = skillTimes;
    row.AfterSkillTime = afterSkillTime;
    row.CircleRange = circleRange;
    row.SkillDuration = skillDuration;
    row.ShowSlider = 1;
    return row;
}

} // namespace

// The position stays text here; nothing in this step checks or parses it.
LevelMonsters MonsterRow(int32_t id, int32_t level, int32_t batch, int32_t monsterId, const std::string& pos) {
    LevelMonsters row;
    row.Id = id;
    row.Level = level;
    row.BatchId = batch;
    row.MonsterId = monsterId;
    row.Pos = pos;
    return row;
}

TableFixture BattleTables() {
    TableFixture t;
    t.sounds = {Sound(1, "sword_whoosh"), Sound(2, ""), Sound(3, "claw")};
    t.agentBasic = {Basic(201, 12, 1, 1, 4, 0),    Basic(1, 20, 1, 1, 3, 1),      Basic(2, 20, 3, 6, 3, 0),
                    Basic(3, 20, 1, 1, 3, 0),      Basic(300, 20, 1, 1, 3, 0),    Basic(301, 20, 1, 1.5f, 2.5f, 0),
                    Basic(302, 20, 3, 6, 2.5f, 0), Basic(401, 20, 1, 4, 2.5f, 0), Basic(501, 100, 4, 5, 2.5f, 1),
                    Basic(502, 100, 4, 5, 2.5f, 1)};
    // Ids are agent id times 1000 plus level, so 1001, 1002 and 1009 are agent 1 at levels 1, 2
    // and 9.
    t.agentGrowth = {
        Growth(201001, 120, 10, 1250, 0), Growth(1001, 25, 4, 800, 15),     Growth(1002, 40, 6, 800, 20),
        Growth(2001, 30, 3, 800, 25),     Growth(3001, 30, 3, 800, 5),      Growth(300999, 30, 3, 800, 7),
        Growth(1009, 400, 40, 1000, 1),   Growth(301001, 150, 8, 800, 40),  Growth(302001, 120, 6, 800, 40),
        Growth(401001, 120, 3, 800, 40),  Growth(501001, 200, 10, 700, 60), Growth(502001, 120, 1, 700, 60)};
    // Attack 301 names sound 99, which has no row in sounds.
    t.agentAttack = {Attack(20101, 0.4f, 0, 1, 0.3f, "slash"),   Attack(101, 0.5f, 600, 3, 0.4f, "bite"),
                     Attack(201, 0.5f, 600, 2, 0.4f, "rock"),    Attack(301, 0.5f, 600, 99, 0.4f, "bite"),
                     Attack(30001, 0.5f, 600, 3, 0.4f, "bite"),  Attack(30101, 0.6f, 1200, 3, 0.6f, "smash"),
                     Attack(30201, 0.5f, 1200, 3, 0.5f, "rock"), Attack(40101, 0.5f, 1500, 3, 0.5f, "frost"),
                     Attack(50101, 0.5f, 800, 3, 0.5f, "cast"),  Attack(50201, 0.5f, 800, 3, 0.5f, "cast")};
    // Ids are agent id times 100 plus SkillId: agent 501 with SkillId 1 goes with 50101.
    t.agentSkill = {Skill(101, 0, 0, 3, 900, 0, 0), Skill(50101, 10, 0.5f, 2, 2000, 1.5f, 3500),
                    Skill(50201, 0, 0, 1, 3000, 0, 10500), Skill(50301, 0, 0, 0, 0, 0, 500)};
    // MonsterId is a growth id, so 501001 is agent 501 at level 1. Level 3 goes from batch 2
    // straight to batch 4, and levels 2 and 9 have no rows.
    t.levelMonsters = {
        MonsterRow(1, 1, 1, 1001, "0,0,8"),       MonsterRow(2, 1, 1, 1001, "3,0,8"),
        MonsterRow(3, 1, 2, 1002, "0,0,10"),      MonsterRow(10, 3, 1, 1001, "0,0,8"),
        MonsterRow(11, 3, 2, 1001, "0,0,8"),      MonsterRow(12, 3, 4, 1002, "0,0,8"),
        MonsterRow(20, 4, 1, 1009, "0,0,6"),      MonsterRow(21, 4, 1, 1009, "2,0,6"),
        MonsterRow(30, 5, 1, 1001, "0,0,8"),      MonsterRow(31, 5, 2, 501001, "5,0,100"),
        MonsterRow(40, 6, 1, 300999, "1.5,0,+4"), MonsterRow(50, 7, 1, 1001, "0,0,8"),
        MonsterRow(51, 7, 2, 301001, "0,0,10"),   MonsterRow(60, 8, 1, 401001, "0,0,8"),
        MonsterRow(70, 10, 1, 302001, "0,0,9"),   MonsterRow(80, 11, 1, 1001, "0,0,8"),
        MonsterRow(81, 11, 2, 501001, "5,0,100"), MonsterRow(90, 12, 1, 1001, "0,0,8"),
        MonsterRow(91, 12, 2, 502001, "5,0,100"),
    };
    return t;
}

} // namespace bb::test
