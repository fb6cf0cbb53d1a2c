#!/usr/bin/env python3
"""Writes the three tables that follow from the level curve:

    content/tables/tbbattleagentgrowth.tsv  the hero and every enemy at every level it appears on
    content/tables/tblevelmonsters.tsv      the waves of the 50 levels
    content/tables/tblevelmap.tsv           the arena, boss area and sky of each level

To retune, change the numbers below and run `python3 content/make_levels.py`; the build then
compiles and checks the result (tools/tablec). The other tables are written by hand.
"""

import math
import os
import random

LEVELS = 50

# The hero has one growth row; its strength comes from the sword (tbswordgrowth, tbblockgrowth).
HERO = dict(max_hp=300, atk=12, atk_speed=1250)

# Enemy strength at game level L: hit points grow by HP_GROWTH per level, attack by
# ATK_GROWTH of its level-1 value per level (the hero's hit points never grow).
HP_GROWTH = 1.055
ATK_GROWTH = 0.025

# Kill coins paid by level L in all: COINS_FIRST + COINS_STEP x (L - 1), shared out by the
# `coin` weights of the enemies that level spawns. Level 1 must pay at least 100 (the first
# tutorial guide needs them).
COINS_FIRST = 100
COINS_STEP = 20

# Monsters (agent ids 1..300): level-1 values and the first level they appear on.
MONSTERS = {
    1: dict(name="Slime", hp=30, atk=4, atk_speed=800, coin=1.0, from_level=1),
    2: dict(name="Goblin", hp=45, atk=6, atk_speed=1000, coin=1.3, from_level=1),
    5: dict(name="Wolf", hp=40, atk=5, atk_speed=1400, coin=1.2, from_level=4),
    3: dict(name="Archer", hp=35, atk=5, atk_speed=700, coin=1.2, from_level=7),
    4: dict(name="Orc", hp=90, atk=10, atk_speed=600, coin=2.0, from_level=12),
}

# The boss of each boss level (the board shows the boss icon on every tenth level), with
# the monsters of its wave. Skill bosses (501, 502) come alone in the boss area after three
# waves in the arena, since the player steers the hero with the joystick there.
BOSSES = {
    10: dict(agent=301, name="Ogre King", hp=240, atk=12, atk_speed=700, coin=8.0, escort=[2, 2]),
    20: dict(agent=401, name="Frost Witch", hp=200, atk=6, atk_speed=500, coin=8.0, escort=[1, 5, 5]),
    30: dict(agent=501, name="Rockcore", hp=260, atk=20, atk_speed=500, coin=10.0, escort=None),
    40: dict(agent=502, name="Tesla Golem", hp=260, atk=3, atk_speed=500, coin=10.0, escort=None),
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
        return 4  # three arena waves, then the skill boss
    if level < 10:
        return 3
    if level < 30:
        return 4
    return 5


def wave_size(level, wave):
    return min(len(SLOTS), 2 + level // 15 + (wave - 1) // 2)


def monster_kinds(level):
    return [agent for agent, m in MONSTERS.items() if m["from_level"] <= level]


def make_waves(level):
    """The (wave, agent, x, z) of every enemy of a level, in spawn order."""
    pick = random.Random(level * 7919)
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
            waves.append((wave, pick.choice(pool), WAVE_X + slot[0], z + slot[1]))
    return waves


def enemy_values(agent, level):
    base = MONSTERS.get(agent) or next(b for b in BOSSES.values() if b["agent"] == agent)
    hp = round(base["hp"] * HP_GROWTH ** (level - 1))
    atk = round(base["atk"] * (1 + ATK_GROWTH * (level - 1)))
    return base["name"], hp, atk, base["atk_speed"], base["coin"]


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
    for level in range(1, LEVELS + 1):
        waves = make_waves(level)
        agents = sorted({agent for _, agent, _, _ in waves})
        weights = {agent: enemy_values(agent, level)[4] for agent in agents}
        total_weight = sum(weights[agent] for _, agent, _, _ in waves)
        coin_per_weight = (COINS_FIRST + COINS_STEP * (level - 1)) / total_weight
        for agent in agents:
            name, hp, atk, atk_speed, _ = enemy_values(agent, level)
            coin = math.ceil(weights[agent] * coin_per_weight)
            growth.append((agent * 1000 + level, level, name, hp, atk, atk_speed, coin))
        for wave, agent, x, z in waves:
            monsters.append((len(monsters) + 1, level, wave, agent * 1000 + level, "%s,0,%s" % (number(x), number(z))))
        decade = (level - 1) // 10
        maps.append((level, ARENAS[decade], BOSS_AREAS.get(level, ""), SKIES[decade]))
    growth.sort(key=lambda row: row[0])
    write("tbbattleagentgrowth.tsv", "Id\tLv\tName\tMaxHp\tAtk\tAtkSpeed\tKillCoin", growth)
    write("tblevelmonsters.tsv", "Id\tLevel\tBatchId\tMonsterId\tPos", monsters)
    write("tblevelmap.tsv", "Id\tMapRes\tBossMapRes\tSkyboxRes", maps)


if __name__ == "__main__":
    main()
