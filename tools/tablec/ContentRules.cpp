/*
 * Checks the parsed content tables against each other and against limits fixed in the game's code,
 * and writes each broken rule to the Diagnostics as an error at a row or at the table's header.
 * CheckContent builds one Checker, and a failed rule does not stop the checks that follow. Some
 * checks leave data for later ones: spawns are collected per level and then judged as a group for
 * waves, bosses and reach, and the cell counts of shapes later decide whether a one-cell block can
 * be drawn. Asset names are looked up in the manifest along the way, and its unused entries are
 * reported at the end.
 */
#include "tablec/ContentRules.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/Tools/NumberText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bb::tablec {
namespace {

// Fixed by the game's code, not by the tables.
constexpr int32_t kLevelCount = 50; // the level is capped at 50
// Lies inside the monster range 1 to 300, so KindOfAgent has to test for it before it tests the
// ranges.
constexpr int32_t kHeroAgent = 201;
// Growth keys are agent x 1000 + level, so this is agent 201 at level 1.
constexpr int32_t kHeroGrowthRow = 201001;
// The two skill bosses cast different effects; CheckCastsApart picks the length of the effect by
// this id.
constexpr int32_t kMeteorBoss = 501;
constexpr int32_t kLaserBoss = 502;
// How long a cast's effect runs: a shower until its last meteor lands, a
// sweep through its warm-up and its hundred beam checks.
constexpr int64_t kMeteorShowerMs = 4700;
constexpr int64_t kLaserSweepMs = 10500;
// Shapes are taken by position, so the tenth row (index 9) is the first one too many.
constexpr std::size_t kMaxBlockKinds = 9; // the board screen has nine block sprites
// Two cells in one row of the board are at most 8 columns apart, so a cell 9 or more columns from
// its anchor fits nowhere. The same holds for 10 rows and a distance of at most 9.
constexpr int32_t kBoardColumns = 9;
constexpr int32_t kBoardRows = 10;
// Boards 1 to 7 must each have a SwordGrowth row. CheckSwords also accepts Id 0 but does not ask
// for it.
constexpr int32_t kBoardCount = 7;
constexpr int32_t kFirstLevelCoins = 100; // the first tutorial guide needs them
// Rarities count from 1 in the tables but from 0 in the arrays here: rarity 4 uses index 3.
constexpr std::size_t kRarityCount = 4;

// A place on the ground. Height is left out because ReadPos accepts a spawn only at y = 0.
struct Point {
    float x = 0;
    float z = 0;
};

// Wave 1 has no wave before it, so CheckReach also measures its enemies from here.
constexpr Point kHeroStart{0, 0};
// Where the hero walks before a skill-boss fight; from there it must find the
// skill boss by its own search.
constexpr Point kSkillBossStartSpot{5, 90};

// The walkable ground that the arena templates provide. Every spawn lies on
// the arena; on a level whose LevelMap names a boss area, also on the boss
// area, which holds the start spot (5, 0, 90) and that level's exit (8, 0, 130).
struct Area {
    // Both ends of each range belong to the area, so a spawn exactly on the edge is accepted.
    float minX, maxX, minZ, maxZ;
    bool Holds(Point p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
};
// Shares the line z = 60 with the boss area for x from 0 to 9, so there is no gap between the two
// along that stretch.
constexpr Area kArena{-5, 9, 5, 60};
constexpr Area kBossArea{0, 12, 60, 132};

// a x factor + b as a table key; keys outside 32 bits name no row.
int32_t RowKey(int32_t a, int32_t factor, int32_t b) {
    // Widened before the multiplication, since overflow in int32_t would be undefined. For example
    // 30000000 x 100 is 3000000000, above INT32_MAX (2147483647), so the result is INT32_MIN.
    const int64_t key = int64_t{a} * factor + b;
    return key < INT32_MIN || key > INT32_MAX ? INT32_MIN : static_cast<int32_t>(key);
}

// Straight-line distance on the ground. Callers test it with `<`, so an enemy exactly at the
// patrol range counts as out of reach.
float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Wraps AppendFieldText, which appends to a string it is given, so that a number can stand inside
// a message expression.
std::string Num(float value) {
    std::string text;
    AppendFieldText(text, value);
    return text;
}

// These kinds count as the boss of a level in CheckBosses and use a "BossUnit_" template in place
// of a "BattleUnit_" one.
bool IsBossGroup(AgentKind kind) {
    return kind == AgentKind::Boss || kind == AgentKind::FrozenBoss || kind == AgentKind::SkillBoss;
}

// One enemy of a level, as the checks need it.
struct Spawn {
    // Index into the LevelMonsters rows, kept so that a check over a whole level can still report
    // at the right source line.
    std::size_t row = 0;
    int32_t wave = 0;
    AgentKind kind = AgentKind::None;
    int32_t agent = 0;
    Point pos;
    // False when Pos could not be read or lies off the ground. The distance checks then leave this
    // spawn out, so one bad position does not cause follow-up errors.
    bool posOk = false;
};

// Keeps references to its three arguments, which must outlive it. Meant for a single Run: the
// collected maps are not cleared, so a second Run would add each spawn again.
class Checker {
public:
    Checker(const Content& content, AssetManifest& manifest, Diagnostics& diagnostics)
        : content_(content), manifest_(manifest), diagnostics_(diagnostics) {}

    // CheckSpawns must come before CheckLevels and CheckShapes before CheckDraws. In the other
    // order, levels_ would be empty and each level would seem to have no monsters, and cellCounts_
    // would be empty and no one-cell block would be found.
    void Run() {
        CheckSounds();
        CheckAgents();
        CheckGrowth();
        CheckAttacks();
        CheckSkills();
        CheckLevelMaps();
        CheckSpawns();
        CheckLevels();
        CheckShapes();
        CheckDraws();
        CheckBlockGrowth();
        CheckSwords();
        // Stays last, because the checks above are what call Use on the manifest. A check moved
        // below this line would name its assets too late for the report.
        manifest_.ReportUnused(diagnostics_);
    }

private:
    template <class Row>
    const ParsedTable<Row>& Table() const {
        return content_.Get<Row>();
    }

    // `index` is a position in `rows`; `lines` runs parallel to it and gives the line in the
    // source file that the message points to.
    template <class Row>
    void Error(const ParsedTable<Row>& table, std::size_t index, const std::string& message) {
        diagnostics_.Error(table.file, table.lines[index], message);
    }

    template <class Row>
    void ErrorAtHeader(const ParsedTable<Row>& table, const std::string& message) {
        diagnostics_.Error(table.file, 1, message);
    }

    // An asset a row names must be listed in the manifest as that kind.
    template <class Row>
    void RequireAsset(const ParsedTable<Row>& table, std::size_t index, const char* field, const char* kind,
                      const std::string& name) {
        if (!manifest_.Use(kind, name)) {
            Error(table, index,
                  std::string(field) + ": " + kind + " \"" + name + "\" is not in the asset manifest (" +
                      manifest_.File() + ")");
        }
    }

    // Reports at the row that refers to the agent, not in the agent table, so the message leads to
    // the reference that cannot be resolved.
    template <class Row>
    void RequireAgent(const ParsedTable<Row>& table, std::size_t index, int32_t agent) {
        if (!Table<BattleAgentBasic>().Has(agent)) {
            Error(table, index, "agent " + std::to_string(agent) + " has no BattleAgentBasic row");
        }
    }

    void CheckSounds() {
        const auto& sounds = Table<Sounds>();
        for (std::size_t i = 0; i < sounds.rows.size(); ++i) {
            // An empty path is allowed and names no clip, so there is nothing to look up.
            if (!sounds.rows[i].ResourcePath.empty()) {
                RequireAsset(sounds, i, "ResourcePath", "clip", sounds.rows[i].ResourcePath);
            }
        }
    }

    void CheckAgents() {
        const auto& agents = Table<BattleAgentBasic>();
        if (!agents.Has(kHeroAgent)) {
            ErrorAtHeader(agents, "no row 201 for the hero");
        }
        for (std::size_t i = 0; i < agents.rows.size(); ++i) {
            const BattleAgentBasic& agent = agents.rows[i];
            const AgentKind kind = KindOfAgent(agent.Id);
            if (kind == AgentKind::None) {
                Error(agents, i,
                      "Id " + std::to_string(agent.Id) +
                          " is no agent id: the hero is 201, monsters 1..300, bosses 301..400, frozen bosses "
                          "401..500, skill bosses 501 (meteor) and 502 (laser)");
                // Several rules below depend on the kind, so a row with an unknown Id gets this
                // one error and no others.
                continue;
            }
            if (agent.BaseAtkSpeed <= 0) {
                Error(agents, i, "BaseAtkSpeed must be above 0 (the attack animation speed divides by it)");
            }
            if (agent.BodyX < 0 || agent.AtkRange < 0) {
                Error(agents, i, "BodyX and AtkRange must not be negative");
            }
            if (agent.PatrolRange <= 0) {
                Error(agents, i, "PatrolRange must be above 0");
            }
            // The boss rule is the else branch, so a boss with AtkType 7 gets one message, not
            // two.
            if (agent.AtkType < 0 || agent.AtkType > 4) {
                Error(agents, i, "AtkType " + std::to_string(agent.AtkType) + " is no AttackType (0 to 4)");
            } else if (kind == AgentKind::Boss && agent.AtkType != 1 && agent.AtkType != 3) {
                Error(agents, i,
                      "a boss attacks with AtkType 1 (melee) or 3 (projectile), not " + std::to_string(agent.AtkType));
            }
            // Computed in 64 bits for the message, so the text shows the true number even when
            // RowKey gives INT32_MIN. Id 201 with AttackId 1 gives 20101.
            const int64_t attackRow = int64_t{agent.Id} * 100 + agent.AttackId;
            if (!Table<AgentAttack>().Has(RowKey(agent.Id, 100, agent.AttackId))) {
                Error(agents, i, "no AgentAttack row " + std::to_string(attackRow) + " (Id x 100 + AttackId)");
            }
            if (kind == AgentKind::SkillBoss) {
                if (agent.SkillId != 1) {
                    Error(agents, i, "a skill boss has SkillId 1");
                }
                // Needs no RowKey: the kind limits Id to 501 or 502, so the key is 50101 or 50201
                // and fits.
                if (!Table<AgentSkill>().Has(agent.Id * 100 + 1)) {
                    Error(agents, i,
                          "no AgentSkill row " + std::to_string(agent.Id * 100 + 1) +
                              " (a skill boss reads it at every attack)");
                }
            }
        }
    }

    void CheckGrowth() {
        const auto& growth = Table<BattleAgentGrowth>();
        if (!growth.Has(kHeroGrowthRow)) {
            ErrorAtHeader(growth, "no row 201001 for the hero");
        }
        for (std::size_t i = 0; i < growth.rows.size(); ++i) {
            const BattleAgentGrowth& row = growth.rows[i];
            // Splits the key: 201001 gives level 1 and, by the division below, agent 201. 201000
            // gives level 0 and is refused. The test for Id below 1000 also catches negative Ids
            // and those without an agent part.
            const int32_t level = row.Id % 1000;
            if (row.Id < 1000 || level < 1) {
                Error(growth, i, "Id must be agent id x 1000 + a level of 1 to 999");
                continue;
            }
            RequireAgent(growth, i, row.Id / 1000);
            // The level is stored twice, in the Id and in Lv; this keeps the two from drifting
            // apart.
            if (row.Lv != level) {
                Error(growth, i, "Lv must be the level in the Id (" + std::to_string(level) + ")");
            }
            if (row.AtkSpeed <= 0) {
                Error(growth, i, "AtkSpeed must be above 0 (a swing lasts 1000 / AtkSpeed seconds)");
            }
            if (row.MaxHp <= 0) {
                Error(growth, i, "MaxHp must be above 0");
            }
            if (row.Atk < 0 || row.KillCoin < 0) {
                Error(growth, i, "Atk and KillCoin must not be negative");
            }
            // Cast timing depends on AtkSpeed, which belongs to the growth row, so it is checked
            // anew for each level of a skill boss.
            if (KindOfAgent(row.Id / 1000) == AgentKind::SkillBoss) {
                CheckCastsApart(i);
            }
        }
    }

    // From one cast to the next a skill boss spends at least its swing, the
    // swing's SkillDuration and the wait between two attacks of a series
    // (AtkWait) or the rest after a series (AfterSkillTime); a cast's effect
    // must be over by then.
    void CheckCastsApart(std::size_t index) {
        const auto& growth = Table<BattleAgentGrowth>();
        const BattleAgentGrowth& row = growth.rows[index];
        const int32_t agent = row.Id / 1000;
        const BattleAgentBasic* basic = Table<BattleAgentBasic>().Find(agent);
        // The skill number is fixed at 1 because CheckAgents demands SkillId 1 of a skill boss.
        const AgentSkill* skill = Table<AgentSkill>().Find(RowKey(agent, 100, 1));
        const AgentAttack* attack =
            basic != nullptr ? Table<AgentAttack>().Find(RowKey(agent, 100, basic->AttackId)) : nullptr;
        if (skill == nullptr || attack == nullptr || row.AtkSpeed <= 0) {
            return; // reported with those rows
        }
        // A throwaway unit with just AtkSpeed set. It lets the check use the game's own
        // AttackTiming formula, so the two cannot disagree about how long a swing lasts.
        UnitData swing;
        swing.AtkSpeed = row.AtkSpeed;
        // Takes the shortest pause that can occur. With SkillTimes 3, AtkWait 500 and
        // AfterSkillTime 2000 the wait is 500; with SkillTimes 1 there is no pause inside a
        // series, so it is 2000.
        const int64_t wait =
            skill->SkillTimes > 1 ? std::min(attack->AtkWait, skill->AfterSkillTime) : int64_t{skill->AfterSkillTime};
        // Summed in 64 bits so that large table values cannot overflow. A swing of 1000 ms,
        // SkillDuration 3000 and a wait of 700 come to 4700, which is still an error for the
        // meteor boss; a wait of 701 passes.
        const int64_t apart = int64_t{AttackTiming::Duration(swing)} + skill->SkillDuration + wait;
        // The caller has already made sure of a skill boss, so an agent that is not 501 is 502.
        const int64_t effect = agent == kMeteorBoss ? kMeteorShowerMs : kLaserSweepMs;
        if (apart <= effect) {
            Error(growth, index,
                  "casts overlap: swing, SkillDuration and wait come to " + std::to_string(apart) +
                      " ms, not above the " + std::to_string(effect) + " ms a " +
                      (agent == kMeteorBoss ? "meteor shower" : "laser sweep") + " runs");
        }
    }

    void CheckAttacks() {
        const auto& attacks = Table<AgentAttack>();
        for (std::size_t i = 0; i < attacks.rows.size(); ++i) {
            const AgentAttack& row = attacks.rows[i];
            // Attack keys are agent x 100 + attack number, so 20101 belongs to agent 201.
            RequireAgent(attacks, i, row.Id / 100);
            // A NaN fails both comparisons and so is refused as well.
            const auto isFraction = [](float f) { return f >= 0 && f <= 1; };
            if (!isFraction(row.AtkDamageTimePercent) || !isFraction(row.AtkEffectTimePercent)) {
                Error(attacks, i, "AtkDamageTimePercent and AtkEffectTimePercent are fractions from 0 to 1");
            }
            if (row.AtkWait < 0) {
                Error(attacks, i, "AtkWait must not be negative");
            }
            // Unlike the effect below, the sound is required: there is no value that means "no
            // sound".
            if (!Table<Sounds>().Has(row.AtkSoundId)) {
                Error(attacks, i, "AtkSoundId: no Sounds row " + std::to_string(row.AtkSoundId));
            }
            // An attack may have no effect; a name is looked up just when one is given.
            if (!row.AtkEffectRes.empty()) {
                RequireAsset(attacks, i, "AtkEffectRes", "effect", row.AtkEffectRes);
            }
        }
    }

    void CheckSkills() {
        const auto& skills = Table<AgentSkill>();
        for (std::size_t i = 0; i < skills.rows.size(); ++i) {
            const AgentSkill& row = skills.rows[i];
            // Skill keys are built like attack keys: 50101 is skill 1 of agent 501.
            RequireAgent(skills, i, row.Id / 100);
            if (row.BaseHarm < 0 || row.HarmPer < 0 || row.SkillTimes < 0 || row.AfterSkillTime < 0 ||
                row.CircleRange < 0 || row.SkillDuration < 0) {
                Error(skills, i, "skill values must not be negative");
            }
            // Matches the key 50101. One kind of damage is enough: BaseHarm 0 with HarmPer above 0
            // passes, but both at 0 do not.
            if (row.Id == kMeteorBoss * 100 + 1 && (row.CircleRange <= 0 || (row.BaseHarm <= 0 && row.HarmPer <= 0))) {
                Error(skills, i, "the meteor boss needs CircleRange above 0 and damage (BaseHarm or HarmPer)");
            }
        }
    }

    void CheckLevelMaps() {
        const auto& maps = Table<LevelMap>();
        // Looks for levels without a row, which have no source line and are reported at the
        // header. The second loop judges the rows that do exist, including those for levels
        // outside 1 to 50.
        for (int32_t level = 1; level <= kLevelCount; ++level) {
            if (!maps.Has(level)) {
                ErrorAtHeader(maps, "no row for level " + std::to_string(level));
            }
        }
        for (std::size_t i = 0; i < maps.rows.size(); ++i) {
            const LevelMap& row = maps.rows[i];
            if (row.Id < 1 || row.Id > kLevelCount) {
                Error(maps, i, "Id " + std::to_string(row.Id) + " is no level (1 to 50)");
            }
            if (row.MapRes.empty()) {
                Error(maps, i, "MapRes is empty: every level needs an arena");
            } else {
                RequireAsset(maps, i, "MapRes", "template", row.MapRes);
            }
            // Empty is normal here. CheckSkillBoss later demands a boss area for the levels that
            // have a skill boss.
            if (!row.BossMapRes.empty()) {
                RequireAsset(maps, i, "BossMapRes", "template", row.BossMapRes);
            }
            if (row.SkyboxRes.empty()) {
                Error(maps, i, "SkyboxRes is empty");
            } else {
                RequireAsset(maps, i, "SkyboxRes", "sky", row.SkyboxRes);
            }
        }
    }

    // Also false when the level has no LevelMap row, so the spawns of such a level are measured
    // against the arena alone.
    bool HasBossArea(int32_t level) const {
        const LevelMap* map = Table<LevelMap>().Find(level);
        return map != nullptr && !map->BossMapRes.empty();
    }

    // Reads a spawn position "x,y,z"; reports what is wrong with it.
    bool ReadPos(std::size_t index, const LevelMonsters& row, Point& pos) {
        const auto& monsters = Table<LevelMonsters>();
        std::vector<float> parts;
        // The count of parsed parts is not enough to judge the text: "1,x,2,3" yields three
        // numbers although one part is bad. This flag records the failure.
        bool numbers = true;
        ForEachPart(row.Pos, ',', [&](std::string_view part) {
            try {
                parts.push_back(ParseFloat(part));
            } catch (const FormatError&) {
                numbers = false;
            }
        });
        if (!numbers || parts.size() != 3) {
            Error(monsters, index, "Pos \"" + row.Pos + "\" is not three numbers \"x,y,z\" with '.' decimals");
            return false;
        }
        if (parts[1] != 0) {
            Error(monsters, index, "Pos must be on the ground (y = 0)");
            return false;
        }
        // The position is written even when the result is false, so callers must go by the return
        // value. "5,0,90" becomes (5, 90), which is outside the arena and passes only on a level
        // with a boss area.
        pos = {parts[0], parts[2]};
        const bool onGround = kArena.Holds(pos) || (HasBossArea(row.Level) && kBossArea.Holds(pos));
        if (!onGround) {
            Error(monsters, index,
                  "Pos (" + Num(pos.x) + ", " + Num(pos.z) + ") is off the walkable ground: the arena holds x " +
                      Num(kArena.minX) + ".." + Num(kArena.maxX) + ", z " + Num(kArena.minZ) + ".." + Num(kArena.maxZ) +
                      "; a level with a BossMapRes also x " + Num(kBossArea.minX) + ".." + Num(kBossArea.maxX) +
                      ", z " + Num(kBossArea.minZ) + ".." + Num(kBossArea.maxZ));
        }
        return onGround;
    }

    // Each row on its own; collects the spawns of every level for CheckLevels.
    void CheckSpawns() {
        // Rows with a bad level, wave or monster id are dropped, since they cannot be placed in a
        // level. Rows with a bad position or a missing growth or agent row are kept, so that they
        // still count for the wave numbers and the boss rules.
        const auto& monsters = Table<LevelMonsters>();
        const auto& growth = Table<BattleAgentGrowth>();
        for (std::size_t i = 0; i < monsters.rows.size(); ++i) {
            const LevelMonsters& row = monsters.rows[i];
            if (row.Level < 1 || row.Level > kLevelCount) {
                Error(monsters, i, "Level " + std::to_string(row.Level) + " is no level (1 to 50)");
                continue;
            }
            if (row.BatchId < 1) {
                Error(monsters, i, "BatchId (the wave) counts from 1");
                continue;
            }
            Spawn spawn;
            spawn.row = i;
            spawn.wave = row.BatchId;
            // The MonsterId doubles as the growth key: 501003 is agent 501 at level 3.
            spawn.kind = KindOfMonsterId(row.MonsterId);
            spawn.agent = row.MonsterId / 1000;
            if (spawn.kind == AgentKind::None) {
                Error(monsters, i,
                      "MonsterId " + std::to_string(row.MonsterId) +
                          " is not agent x 1000 + level (1..999) of a monster (agents 1..300 but 201), boss "
                          "(301..400), frozen boss (401..500) or skill boss (501, 502)");
                continue;
            }
            if (!growth.Has(row.MonsterId)) {
                Error(monsters, i, "MonsterId: no BattleAgentGrowth row " + std::to_string(row.MonsterId));
            }
            RequireAgent(monsters, i, spawn.agent);
            if (spawn.kind == AgentKind::SkillBoss && row.BatchId == 1) {
                Error(monsters, i,
                      "a skill boss cannot come in wave 1 (its bars bind before the battle display opens)");
            }
            spawn.posOk = ReadPos(i, row, spawn.pos);
            RequireUnitTemplate(i, spawn);
            // Keeps file order, so the front of each list is the first accepted row of that level.
            // Later checks report there when a problem concerns the whole level.
            levels_[row.Level].push_back(spawn);
        }
    }

    // The name depends on the agent alone, such as "BossUnit_501", and many rows may share it. The
    // set lets just the first of them do the lookup, so a missing template is reported once.
    void RequireUnitTemplate(std::size_t index, const Spawn& spawn) {
        const std::string name = (IsBossGroup(spawn.kind) ? "BossUnit_" : "BattleUnit_") + std::to_string(spawn.agent);
        if (templatesChecked_.insert(name).second) {
            RequireAsset(Table<LevelMonsters>(), index, "MonsterId", "template", name);
        }
    }

    // Without a hero row the range is 0. As a distance is never below 0, no enemy then counts as
    // within reach.
    float HeroPatrolRange() const {
        const BattleAgentBasic* hero = Table<BattleAgentBasic>().Find(kHeroAgent);
        return hero != nullptr ? hero->PatrolRange : 0;
    }

    void CheckLevels() {
        const auto& monsters = Table<LevelMonsters>();
        for (int32_t level = 1; level <= kLevelCount; ++level) {
            // A level is absent here when it has no rows or when CheckSpawns dropped them all. A
            // level that is present holds at least one spawn, which is what makes the later calls
            // of front() valid.
            const auto found = levels_.find(level);
            if (found == levels_.end()) {
                ErrorAtHeader(monsters, "level " + std::to_string(level) + " has no monsters");
                continue;
            }
            const std::vector<Spawn>& spawns = found->second;
            CheckWaveNumbers(level, spawns);
            CheckBosses(level, spawns);
            CheckReach(spawns);
        }
        CheckFirstLevelCoins();
    }

    // Waves run 1, 2, 3 ... without gaps; the battle ends at the first gap.
    void CheckWaveNumbers(int32_t level, const std::vector<Spawn>& spawns) {
        const auto& monsters = Table<LevelMonsters>();
        // A set gives the wave numbers in rising order and without repeats, whatever the order of
        // the rows in the file.
        std::set<int32_t> waves;
        for (const Spawn& spawn : spawns) {
            waves.insert(spawn.wave);
        }
        // With waves 1, 2 and 4, expected is 3 when 4 comes up. The error goes to the first row of
        // wave 4, and the check ends there, so later gaps are not reported in the same run.
        int32_t expected = 1;
        for (const int32_t wave : waves) {
            if (wave != expected) {
                for (const Spawn& spawn : spawns) {
                    if (spawn.wave == wave) {
                        Error(monsters, spawn.row,
                              "level " + std::to_string(level) + " has no wave " + std::to_string(expected) +
                                  " before wave " + std::to_string(wave) + " (waves run 1, 2, 3 ... without gaps)");
                        break;
                    }
                }
                return;
            }
            ++expected;
        }
    }

    void CheckBosses(int32_t level, const std::vector<Spawn>& spawns) {
        const auto& monsters = Table<LevelMonsters>();
        const bool bossLevel = level % 10 == 0;
        bool hasBoss = false;
        for (const Spawn& spawn : spawns) {
            if (!IsBossGroup(spawn.kind)) {
                continue;
            }
            // Set before the level is judged, and for frozen and skill bosses too, so any of the
            // three kinds satisfies a boss level.
            hasBoss = true;
            if (!bossLevel) {
                Error(monsters, spawn.row,
                      "level " + std::to_string(level) +
                          " is no boss level (10, 20, 30, 40, 50 show the boss icon) but has a boss");
            }
            if (spawn.kind == AgentKind::SkillBoss) {
                CheckSkillBoss(level, spawn);
            }
        }
        // No single row is at fault, so the error goes to the level's first spawn.
        if (bossLevel && !hasBoss) {
            Error(monsters, spawns.front().row, "level " + std::to_string(level) + " is a boss level but has no boss");
        }
    }

    void CheckSkillBoss(int32_t level, const Spawn& spawn) {
        const auto& monsters = Table<LevelMonsters>();
        if (!HasBossArea(level)) {
            Error(monsters, spawn.row,
                  "level " + std::to_string(level) + " has a skill boss, so its LevelMap row needs a BossMapRes");
        }
        const float reach = HeroPatrolRange();
        // Written as "not below", so a distance equal to the range fails as well. With a range of
        // 40, a boss at (5, 120) is 30 away and passes; one at (8, 131) is about 41.1 away and
        // does not.
        if (spawn.posOk && !(Distance(spawn.pos, kSkillBossStartSpot) < reach)) {
            Error(monsters, spawn.row,
                  "the skill boss must stand within the hero's PatrolRange (" + Num(reach) +
                      ") of the start spot (5, 0, 90), where the hero looks for it");
        }
    }

    // The hero finds enemies by its own search within its patrol range, from
    // where the last wave left it; an enemy beyond it would never be reached
    // and the battle would never end. Each enemy must lie within that range
    // of an enemy of its own or the previous wave (wave 1: of the hero's start).
    void CheckReach(const std::vector<Spawn>& spawns) {
        const auto& monsters = Table<LevelMonsters>();
        const float reach = HeroPatrolRange();
        for (const Spawn& spawn : spawns) {
            // A skill boss is measured from its own start spot in CheckSkillBoss, so it is left
            // out here. It still serves below as a neighbour for other enemies.
            if (!spawn.posOk || spawn.kind == AgentKind::SkillBoss) {
                continue;
            }
            bool reachable = spawn.wave == 1 && Distance(spawn.pos, kHeroStart) < reach;
            for (const Spawn& other : spawns) {
                // An enemy of wave 3 looks at waves 3 and 2. For wave 1 the previous number is 0,
                // which no spawn has, because waves below 1 were dropped.
                const bool near = other.wave == spawn.wave || other.wave == spawn.wave - 1;
                // The addresses are compared to leave out the enemy itself; its distance to itself
                // is 0 and would make it pass at once. Two different enemies on the same spot do
                // count as neighbours.
                if (&other != &spawn && other.posOk && near && Distance(spawn.pos, other.pos) < reach) {
                    reachable = true;
                }
            }
            if (!reachable) {
                Error(monsters, spawn.row,
                      "the hero cannot find this enemy: it lies beyond the hero's PatrolRange (" + Num(reach) +
                          ") of every enemy of its own and the previous wave" +
                          (spawn.wave == 1 ? std::string(" and of the hero's start (0, 0, 0)") : std::string()));
            }
        }
    }

    void CheckFirstLevelCoins() {
        const auto& monsters = Table<LevelMonsters>();
        const auto found = levels_.find(1);
        if (found == levels_.end()) {
            return;
        }
        // Adds KillCoin once per spawn, so a monster placed three times pays three times. A spawn
        // without a growth row adds nothing. A total of exactly 100 is enough.
        int64_t coins = 0;
        for (const Spawn& spawn : found->second) {
            if (const BattleAgentGrowth* growth = Table<BattleAgentGrowth>().Find(monsters.rows[spawn.row].MonsterId)) {
                coins += growth->KillCoin;
            }
        }
        if (coins < kFirstLevelCoins) {
            Error(monsters, found->second.front().row,
                  "level 1 pays " + std::to_string(coins) + " kill coins; the first tutorial guide needs at least 100");
        }
    }

    // Reads the cells of a shape; reports what is wrong with them.
    bool ReadCells(std::size_t index, const BlockShape& shape, std::set<std::pair<int32_t, int32_t>>& cells) {
        // Stops at the first problem, with the cells read so far left in `cells`. The caller uses
        // the set only when the result is true.
        const auto& shapes = Table<BlockShape>();
        if (shape.Items.empty()) {
            Error(shapes, index, "a shape needs at least one cell");
            return false;
        }
        for (const std::string& item : shape.Items) {
            std::vector<std::string_view> parts;
            ForEachPart(item, ',', [&](std::string_view part) { parts.push_back(part); });
            std::pair<int32_t, int32_t> cell;
            try {
                // Thrown so that a wrong number of parts, as in "1,2,3", and a part that is no
                // integer end in the same message.
                if (parts.size() != 2) {
                    throw FormatError(item);
                }
                cell = {ParseInt32(parts[0]), ParseInt32(parts[1])};
            } catch (const FormatError&) {
                Error(shapes, index, "Items: \"" + item + "\" is not a cell \"dx,dy\" of two integers");
                return false;
            }
            if (std::abs(cell.first) >= kBoardColumns || std::abs(cell.second) >= kBoardRows) {
                Error(shapes, index, "Items: cell \"" + item + "\" cannot fit the 9 x 10 board");
                return false;
            }
            // insert reports whether the cell was new. A repeated cell is refused, so the number
            // of cells always matches the number of Items.
            if (!cells.insert(cell).second) {
                Error(shapes, index, "Items: cell \"" + item + "\" is given twice");
                return false;
            }
        }
        if (!cells.count({0, 0})) {
            Error(shapes, index, "Items: the anchor cell 0,0 must be one of the cells");
            return false;
        }
        return true;
    }

    void CheckShapes() {
        const auto& shapes = Table<BlockShape>();
        for (std::size_t i = 0; i < shapes.rows.size(); ++i) {
            const BlockShape& shape = shapes.rows[i];
            // Tests for equality so that the error comes once, at the tenth row, however many rows
            // follow.
            if (i == kMaxBlockKinds) {
                Error(shapes, i, "at most 9 block shapes (the board screen has nine block sprites)");
            }
            if (shape.Id != static_cast<int32_t>(i + 1)) {
                Error(shapes, i,
                      "shapes are taken by position: the Ids run 1, 2, 3 ... in file order, so this one must be " +
                          std::to_string(i + 1));
            }
            std::set<std::pair<int32_t, int32_t>> cells;
            if (ReadCells(i, shape, cells)) {
                // A shape whose cells could not be read gets no entry, and so never counts as a
                // one-cell block in CheckSingleCellDraw.
                cellCounts_[shape.Id] = cells.size();
            }
        }
    }

    // Goes by the number of rows, not by the Ids in them: with 5 shapes, 1 to 5 are valid. The
    // lower bound is what refuses 0.
    bool IsShape(int32_t id) const {
        return id >= 1 && static_cast<std::size_t>(id) <= Table<BlockShape>().rows.size();
    }

    void CheckDraws() {
        const auto& blocks = Table<DrawBlock>();
        const auto& commons = Table<DrawBlockCommon>();
        // One flag per rarity: true once some block of that rarity has a Probability above 0. The
        // weights are compared with it below.
        std::array<bool, kRarityCount> drawable{};
        for (std::size_t i = 0; i < blocks.rows.size(); ++i) {
            const DrawBlock& block = blocks.rows[i];
            if (!IsShape(block.Id)) {
                Error(blocks, i, "block " + std::to_string(block.Id) + " has no shape (BlockShape position)");
            }
            if (block.Rarity < 1 || block.Rarity > static_cast<int32_t>(kRarityCount)) {
                Error(blocks, i, "Rarity " + std::to_string(block.Rarity) + " is no CardRarity (1 to 4)");
                // Needed because the rarity is used as an array index below.
                continue;
            }
            if (block.Probability < 0) {
                Error(blocks, i, "Probability must not be negative");
            } else if (block.Probability > 0) {
                drawable[static_cast<std::size_t>(block.Rarity - 1)] = true;
            }
        }
        const DrawBlockCommon* common = commons.Find(1);
        if (common == nullptr) {
            ErrorAtHeader(commons, "no row 1: the draw reads its rarity weights from row 1");
            return;
        }
        // The index is needed for the error lines. This is reached only when row 1 was found.
        const std::size_t row = commons.indexById.at(1);
        const std::vector<float>& weights = common->RarityProbability;
        // Returns here because the loop below and CheckSingleCellDraw index the weights by rarity
        // and need all four.
        if (weights.size() != kRarityCount) {
            Error(commons, row, "RarityProbability holds exactly 4 weights (Common, Rare, Epic, Legendary)");
            return;
        }
        float sum = 0;
        for (std::size_t r = 0; r < kRarityCount; ++r) {
            if (weights[r] < 0) {
                Error(commons, row, "RarityProbability: weights must not be negative");
                return;
            }
            sum += weights[r];
            // Otherwise the draw could pick a rarity that has no block to offer. A weight of 0 is
            // fine for a rarity without blocks.
            if (weights[r] > 0 && !drawable[r]) {
                Error(commons, row,
                      "RarityProbability: rarity " + std::to_string(r + 1) +
                          " has a weight but no block of that rarity has a Probability above 0");
            }
        }
        // The weights need not add up to 1 or 100; their sum just has to be above 0.
        if (!(sum > 0)) {
            Error(commons, row, "RarityProbability: the weights must add up to more than 0");
        }
        CheckSingleCellDraw(weights);
    }

    // Layouts 6 and 7 have cells with no free neighbour: only a one-cell block
    // can cover them, so one must be drawable.
    void CheckSingleCellDraw(const std::vector<float>& weights) {
        // One and the same block must meet all three conditions: a single cell, a Probability
        // above 0 and a rarity with a weight. A one-cell block of a rarity with weight 0 does not
        // help.
        for (const DrawBlock& block : Table<DrawBlock>().rows) {
            const auto cells = cellCounts_.find(block.Id);
            const bool single = cells != cellCounts_.end() && cells->second == 1;
            // The range is tested again because this loop also sees the rows that CheckDraws
            // reported for a bad Rarity. The test comes first and so guards the index.
            const bool rarityDrawn = block.Rarity >= 1 && block.Rarity <= static_cast<int32_t>(kRarityCount) &&
                                     weights[static_cast<std::size_t>(block.Rarity - 1)] > 0;
            if (single && block.Probability > 0 && rarityDrawn) {
                return;
            }
        }
        ErrorAtHeader(Table<DrawBlock>(),
                      "no one-cell block can be drawn; layouts 6 and 7 have isolated cells that only it can cover");
    }

    void CheckBlockGrowth() {
        const auto& growth = Table<BlockGrowth>();
        for (std::size_t i = 0; i < growth.rows.size(); ++i) {
            const BlockGrowth& row = growth.rows[i];
            // Splits the key: 305 is block 3 at level 5, while 300 would be level 0 and is
            // refused.
            if (!IsShape(row.Id / 100) || row.Id % 100 < 1) {
                Error(growth, i, "Id must be a block id x 100 + a level of 1 to 99");
            }
            if (row.Attack < 0 || row.DissolveCoin < 0) {
                Error(growth, i, "Attack and DissolveCoin must not be negative");
            }
        }
        const auto& blocks = Table<DrawBlock>();
        for (std::size_t i = 0; i < blocks.rows.size(); ++i) {
            // Looks for the growth row of level 1: block 3 needs row 301. RowKey is used because a
            // block Id that was reported as wrong still gets here and may be large.
            if (!growth.Has(RowKey(blocks.rows[i].Id, 100, 1))) {
                Error(blocks, i,
                      "no BlockGrowth row " + std::to_string(int64_t{blocks.rows[i].Id} * 100 + 1) +
                          " (what a placed block adds to the sword)");
            }
        }
    }

    void CheckSwords() {
        const auto& swords = Table<SwordGrowth>();
        for (int32_t board = 1; board <= kBoardCount; ++board) {
            if (!swords.Has(board)) {
                ErrorAtHeader(swords, "no row for board " + std::to_string(board));
            }
        }
        for (std::size_t i = 0; i < swords.rows.size(); ++i) {
            const SwordGrowth& row = swords.rows[i];
            // Wider than the loop above: Id 0 may be present, but a missing row 0 is no error.
            if (row.Id < 0 || row.Id > kBoardCount) {
                Error(swords, i, "Id " + std::to_string(row.Id) + " is no board (0 to 7)");
            }
            if (row.BaseAttack < 0 || row.SkillAttack < 0) {
                Error(swords, i, "BaseAttack and SkillAttack must not be negative");
            }
            if (row.SwordName.empty()) {
                Error(swords, i, "SwordName is empty (the sword view shows it)");
            }
            if (row.SwordIconRes.empty()) {
                Error(swords, i, "SwordIconRes is empty (the sword view shows it)");
            } else {
                RequireAsset(swords, i, "SwordIconRes", "sprite", row.SwordIconRes);
            }
            // A sword with a skill needs an icon. An icon that is given is looked up even when
            // SkillId is 0, so a name that is not in the manifest is still found.
            if (row.SkillId > 0 && row.SkillIconRes.empty()) {
                Error(swords, i, "SkillIconRes is empty but the sword has a skill");
            } else if (!row.SkillIconRes.empty()) {
                RequireAsset(swords, i, "SkillIconRes", "sprite", row.SkillIconRes);
            }
        }
    }

    const Content& content_;
    AssetManifest& manifest_;
    Diagnostics& diagnostics_;
    // Accepted spawns by level number, filled by CheckSpawns.
    std::map<int32_t, std::vector<Spawn>> levels_;
    // Number of cells by shape Id, filled by CheckShapes for the shapes whose cells could be read.
    std::map<int32_t, std::size_t> cellCounts_;
    // Unit template names already looked up, so that each is looked up once.
    std::set<std::string> templatesChecked_;
};

} // namespace

// The hero comes first because 201 would otherwise count as a monster. The other ranges do not
// overlap; 0, negative ids and those above 502 are None.
AgentKind KindOfAgent(int32_t agent) {
    if (agent == kHeroAgent) {
        return AgentKind::Hero;
    }
    if (agent >= 1 && agent <= 300) {
        return AgentKind::Monster;
    }
    if (agent >= 301 && agent <= 400) {
        return AgentKind::Boss;
    }
    if (agent >= 401 && agent <= 500) {
        return AgentKind::FrozenBoss;
    }
    if (agent == kMeteorBoss || agent == kLaserBoss) {
        return AgentKind::SkillBoss;
    }
    return AgentKind::None;
}

// First guesses the kind from the size of the whole id, then has the agent part confirm it. The
// limits are the last ids of agents 300, 400 and 500 at level 999: 300999 is still a monster,
// 301001 is a boss.
AgentKind KindOfMonsterId(int32_t monsterId) {
    AgentKind byRange = AgentKind::Monster;
    if (monsterId > 500999) {
        byRange = AgentKind::SkillBoss;
    } else if (monsterId > 400999) {
        byRange = AgentKind::FrozenBoss;
    } else if (monsterId > 300999) {
        byRange = AgentKind::Boss;
    }
    // Refuses ids whose two readings differ. 201005 is in the monster range but its agent is the
    // hero; 503001 is in the skill boss range but 503 is no agent. 301000 fails because its level
    // part is 0.
    if (monsterId < 1000 || monsterId % 1000 < 1 || KindOfAgent(monsterId / 1000) != byRange) {
        return AgentKind::None;
    }
    return byRange;
}

// The Checker lives for this one call, so nothing is carried over between calls. Problems come
// back through `diagnostics` alone, as there is no return value.
void CheckContent(const Content& content, AssetManifest& manifest, Diagnostics& diagnostics) {
    Checker(content, manifest, diagnostics).Run();
}

} // namespace bb::tablec
