#!/usr/bin/env python3
"""Writes the three tables that follow from the level curve:

    content/tables/tbbattleagentgrowth.tsv  the hero and every enemy at every level it appears on
    content/tables/tblevelmonsters.tsv      the waves of the 50 levels
    content/tables/tblevelmap.tsv           the arena, boss area and sky of each level

Enemies grow with the sword a steady player has at each level (content/README.md), as
`build/bin/battlesim --steady` plays the board: the kill coins of every earlier level spent on
draws as soon as one is affordable, each drawn block put on the first free place where it fits
(the autoplayer's way), the median of several players drawing with their own seeds. battlesim
plays the board with the game's own code over the compiled tables, so build first; the kill coins
come from the compiled tables too, and when they are not the ones below yet (COINS_* changed),
the tables are written with the swords of the old coins and this says to build and run it again.

To retune, change the numbers below and run `python3 content/make_levels.py`; the build then
compiles and checks the result (tools/tablec), and `battlesim --all --table` plays the levels.
The other tables are written by hand.
"""

import json
import math
import os
import subprocess
import sys

LEVELS = 50

# The hero has one growth row; its strength comes from the sword (tbswordgrowth, tbblockgrowth).
HERO = dict(max_hp=300, atk=12, atk_speed=1250)

# Enemy strength at game level L. Hit points: the enemies of a level share one scale, chosen so
# that the steady player's sword needs HITS_PER_LEVEL_GROWTH more swings per level than on
# level 1 to kill them all (boss levels BOSS_LEVEL_HITS times that): a player whose board lags
# behind needs more swings, and takes more hits. None more: the waves grow, so more enemies
# strike at once on later levels, and a steady player whose draws went worse than the tuned-for
# one must still win. Attack grows by ATK_GROWTH of its level-1 value per level (the hero's hit
# points never grow).
HITS_PER_LEVEL_GROWTH = 0.0
BOSS_LEVEL_HITS = 1.4
ATK_GROWTH = 0.0

# Kill coins paid by level L in all: COINS_FIRST + COINS_STEP x (L - 1), shared out by the
# `coin` weights of the enemies that level spawns. Level 1 must pay at least 100 (the first
# tutorial guide needs them). The draws' price rises by 5 with each draw and the narrow layouts
# waste many blocks, so later levels pay well for the board to keep growing.
COINS_FIRST = 100
COINS_STEP = 30

# Monsters (agent ids 1..300): level-1 values and the first level they appear on.
MONSTERS = {
    1: dict(name="Slime", hp=30, atk=6, atk_speed=800, coin=1.0, from_level=1),
    2: dict(name="Goblin", hp=45, atk=8, atk_speed=1000, coin=1.3, from_level=1),
    5: dict(name="Wolf", hp=40, atk=7, atk_speed=1400, coin=1.2, from_level=4),
    3: dict(name="Archer", hp=35, atk=7, atk_speed=700, coin=1.2, from_level=7),
    4: dict(name="Orc", hp=90, atk=13, atk_speed=600, coin=2.0, from_level=12),
}

# The boss of each boss level (the board shows the boss icon on every tenth level), with
# the monsters of its wave. Skill bosses (501, 502) come alone in the boss area after two
# waves in the arena, since the player steers the hero with the joystick there.
BOSSES = {
    10: dict(agent=301, name="Ogre King", hp=240, atk=12, atk_speed=700, coin=8.0, escort=[2, 2]),
    20: dict(agent=401, name="Frost Witch", hp=200, atk=6, atk_speed=500, coin=8.0, escort=[1, 5, 5]),
    30: dict(agent=501, name="Rockcore", hp=260, atk=20, atk_speed=500, coin=10.0, escort=None),
    # Every beam check that finds the hero deals the laser boss's Atk (about 95 in a sweep the
    # hero stands in), so its Atk stays 1.
    40: dict(agent=502, name="Tesla Golem", hp=260, atk=1, atk_growth=0, atk_speed=500, coin=10.0, escort=None),
    50: dict(agent=302, name="Fire Drake", hp=320, atk=12, atk_speed=600, coin=12.0, escort=[4, 3, 4]),
}

# Where waves stand: wave w around (WAVE_X, WAVE_Z[w - 1]); each wave within the hero's patrol
# range (18) of the last. The arena's walkable ground holds x -5..9, z 5..60 (tablec checks it).
WAVE_X = 1.5
WAVE_Z = [10, 21, 32, 43, 54]
SLOTS = [(-2, 0), (2, 0), (0, 1.5), (-3, 2.5), (3, 2.5), (0, 3.5)]
SKILL_BOSS_POS = (6, 0, 104)  # in the boss area, 14 from the start spot (5, 0, 90)

ARENAS = ["Arena_Meadow", "Arena_Forest", "Arena_Snow", "Arena_Desert", "Arena_Volcano"]
SKIES = ["Sky_Meadow", "Sky_Forest", "Sky_Snow", "Sky_Desert", "Sky_Volcano"]
BOSS_AREAS = {30: "BossArena_Crater", 40: "BossArena_Storm"}

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tables")
NOTE = "# Written by content/make_levels.py: change the numbers there and run it again."


def wave_count(level):
    if level in BOSSES and BOSSES[level]["escort"] is None:
        return 3  # two arena waves, then the skill boss
    if level < 10:
        return 3
    if level < 30:
        return 4
    return 5


def wave_size(level, wave):
    # Later waves are larger, and the waves grow one by one over the levels.
    return min(len(SLOTS), 2 + (wave - 1) // 2 + (level + 6 * wave) // 30)


def monster_kinds(level):
    return [agent for agent, m in MONSTERS.items() if m["from_level"] <= level]


def make_waves(level):
    """The (wave, agent, x, z) of every enemy of a level, in spawn order."""
    # The kinds take turns, so that every level of a stretch has much the same mix.
    turn = level
    kinds = monster_kinds(level)
    boss = BOSSES.get(level)
    count = wave_count(level)
    waves = []
    for wave in range(1, count + 1):
        z = WAVE_Z[wave - 1]
        if boss and wave == count:
            if boss["escort"] is None:
                waves.append((wave, boss["agent"], SKILL_BOSS_POS[0], SKILL_BOSS_POS[2]))
                continue
            waves.append((wave, boss["agent"], WAVE_X, z + 2))
            for slot, agent in zip(SLOTS, boss["escort"]):
                waves.append((wave, agent, WAVE_X + slot[0], z + slot[1]))
            continue
        size = wave_size(level, wave)
        # Level 1 starts gently: slimes only until its last wave.
        pool = [1] if level == 1 and wave < count else kinds
        for slot in SLOTS[:size]:
            waves.append((wave, pool[turn % len(pool)], WAVE_X + slot[0], z + slot[1]))
            turn += 1
    return waves


def base_of(agent):
    return MONSTERS.get(agent) or next(b for b in BOSSES.values() if b["agent"] == agent)


def enemy_values(agent, level, hp_scale):
    base = base_of(agent)
    hp = round(base["hp"] * hp_scale)
    atk = round(base["atk"] * (1 + base.get("atk_growth", ATK_GROWTH) * (level - 1)))
    return base["name"], hp, atk, base["atk_speed"], base["coin"]


def steady_attacks(level_coins):
    """The steady player's hero attack at each level (index 1..LEVELS), and whether the compiled
    tables already pay level_coins."""
    battlesim = os.environ.get("BATTLESIM", os.path.join(HERE, "..", "build", "bin", "battlesim"))
    try:
        text = subprocess.run([battlesim, "--steady"], check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit("make_levels.py: %s --steady failed (build first): %s" % (battlesim, e))
    attacks = [0]
    current = True
    for line in text.splitlines():
        start = json.loads(line)
        attacks.append(HERO["atk"] + start["base_atk"] + start["block_atk"])
        current = current and start["kill_coins"] == level_coins[start["level"]]
    return attacks, current


def number(value):
    return ("%g" % value) if isinstance(value, float) else str(value)


def write(name, header, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(header + "\n" + NOTE + "\n")
        for row in rows:
            f.write("\t".join(number(v) for v in row) + "\n")


def main():
    growth = [(201001, 1, "Hero", HERO["max_hp"], HERO["atk"], HERO["atk_speed"], 0)]
    monsters = []
    maps = []
    waves_of = {level: make_waves(level) for level in range(1, LEVELS + 1)}
    coins_of = {}
    level_coins = {}
    for level, waves in waves_of.items():
        weights = {agent: base_of(agent)["coin"] for _, agent, _, _ in waves}
        total_weight = sum(weights[agent] for _, agent, _, _ in waves)
        coin_per_weight = (COINS_FIRST + COINS_STEP * (level - 1)) / total_weight
        coins_of[level] = {agent: math.ceil(weight * coin_per_weight) for agent, weight in weights.items()}
        level_coins[level] = sum(coins_of[level][agent] for _, agent, _, _ in waves)
    attacks, current = steady_attacks(level_coins)
    swings = {level: sum(base_of(agent)["hp"] for _, agent, _, _ in waves) / attacks[level]
              for level, waves in waves_of.items()}
    for level, waves in waves_of.items():
        target = swings[1] * (1 + HITS_PER_LEVEL_GROWTH * (level - 1)) * (BOSS_LEVEL_HITS if level in BOSSES else 1)
        for agent in sorted({agent for _, agent, _, _ in waves}):
            name, hp, atk, atk_speed, _ = enemy_values(agent, level, target / swings[level])
            growth.append((agent * 1000 + level, level, name, hp, atk, atk_speed, coins_of[level][agent]))
        for wave, agent, x, z in waves:
            monsters.append((len(monsters) + 1, level, wave, agent * 1000 + level, "%s,0,%s" % (number(x), number(z))))
        decade = (level - 1) // 10
        maps.append((level, ARENAS[decade], BOSS_AREAS.get(level, ""), SKIES[decade]))
    growth.sort(key=lambda row: row[0])
    write("tbbattleagentgrowth.tsv", "Id\tLv\tName\tMaxHp\tAtk\tAtkSpeed\tKillCoin", growth)
    write("tblevelmonsters.tsv", "Id\tLevel\tBatchId\tMonsterId\tPos", monsters)
    write("tblevelmap.tsv", "Id\tMapRes\tBossMapRes\tSkyboxRes", maps)
    if not current:
        print("make_levels.py: the swords are those of the kill coins the build had; build and run this again")


if __name__ == "__main__":
    main()
