// The table compiler refuses content that would break the game, naming the
// file and line of the fault. Each case breaks one rule in a copy of the
// shipped content.
#include "Core/Share/Tools/NumberText.h"
#include "support/SourceTree.h"
#include "tablec/Tablec.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bb::tablec {
namespace {

// Both paths serve twice: they go into the compiler's check, and they form the file names that a
// case expects back. The test compares those names as whole strings, so the two uses must share
// the same text.
const std::string kFolder = bb::test::SourcePath("content/tables").string();
const std::string kManifest = bb::test::SourcePath("content/assets.tsv").string();

// The shipped sources as lines, with edits addressed by column name.
class Sources {
public:
    // Each object reads the shipped files afresh and edits them in memory, so one case cannot
    // disturb the next and the files on disk stay as they are.
    Sources() {
        // Findings from reading are dropped here; the tests judge only what Check reports on the
        // text rebuilt from the lines.
        Diagnostics ignored;
        for (const auto& [name, text] : ReadSources(kFolder, ignored)) {
            files_[name] = Split(text);
        }
        // The manifest joins the tables under its own key so that the same edit methods work on
        // it. Check separates it again by that key.
        std::string manifest;
        ReadTextFile(kManifest, manifest);
        files_["assets.tsv"] = Split(manifest);
    }

    // Appends a line; returns its number.
    int Append(const std::string& file, const std::string& line) {
        // at() throws on a file name that was not loaded, where operator[] would quietly start an
        // empty file. The new size is the 1-based number of the added line: a header and 10 rows
        // plus this line give 12.
        files_.at(file).push_back(line);
        return static_cast<int>(files_.at(file).size());
    }
    // The number of the first data line whose `column` holds `value`.
    int LineWhere(const std::string& file, const std::string& column, const std::string& value) const {
        // The comparison is on cell text, not on numbers. Index 0 is the header and is skipped, as
        // are lines starting with '#' and rows too short to have the column. A match at index 3
        // returns 4, since line numbers start at 1.
        const auto& lines = files_.at(file);
        const std::size_t at = Column(file, column);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = Cells(lines[i]);
            if (!lines[i].starts_with('#') && at < cells.size() && cells[at] == value) {
                return static_cast<int>(i + 1);
            }
        }
        // ADD_FAILURE marks the test as failed but lets it go on, so a value is still returned; 0
        // is no real line number.
        ADD_FAILURE() << file << " has no line with " << column << " " << value;
        return 0;
    }
    // Sets `column` of the row whose Id is `id`; returns its line.
    int Set(const std::string& file, const std::string& id, const std::string& column, const std::string& value) {
        // For files with an Id column. Rows found by another column, such as a wave row by its
        // MonsterId, go through SetWhere.
        return SetWhere(file, "Id", id, column, value);
    }
    // Sets `column` of the first row whose `match` column holds `matchValue`.
    int SetWhere(const std::string& file, const std::string& match, const std::string& matchValue,
                 const std::string& column, const std::string& value) {
        // The line is looked up before the edit, so the result stays right even when the edit
        // replaces the very cell that was matched, as in changing Id 201 to 202. A matching row
        // must exist, because the number minus 1 is used as the index.
        const int line = LineWhere(file, match, matchValue);
        std::vector<std::string> cells = Cells(files_.at(file)[static_cast<std::size_t>(line - 1)]);
        cells[Column(file, column)] = value;
        // The row is put together again with a tab between cells: n cells get n - 1 tabs, so the
        // cell count is unchanged and the checker sees one altered cell rather than a malformed
        // row.
        std::string joined;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            joined += (i > 0 ? "\t" : "") + cells[i];
        }
        files_.at(file)[static_cast<std::size_t>(line - 1)] = joined;
        return line;
    }
    // Removes every data line whose `column` holds `value`.
    void Remove(const std::string& file, const std::string& column, const std::string& value) {
        // Later lines move up when a row goes. A case that removes rows and then needs a line
        // number in the same file must call LineWhere after this, not before.
        auto& lines = files_.at(file);
        const std::size_t at = Column(file, column);
        // The header is recognised by its address. That works during the erase because the header
        // does not match and so stays in the first slot, while the other lines are tested before
        // they are moved.
        std::erase_if(lines, [&](const std::string& line) {
            const std::vector<std::string> cells = Cells(line);
            return &line != &lines.front() && at < cells.size() && cells[at] == value;
        });
    }
    void ReplaceHeader(const std::string& file, const std::string& header) { files_.at(file).front() = header; }
    void Drop(const std::string& file) { files_.erase(file); }
    // Uses operator[] where the other edits use at(), because this file is meant to be new.
    void Add(const std::string& file, const std::string& text) { files_[file] = Split(text); }

    // Turns the edited lines back into file texts and runs the compiler's check over them. The
    // object is not changed.
    Diagnostics Check() const {
        std::map<std::string, std::string> tables;
        std::string manifest;
        // A dropped file has no entry here, so the checker receives no text for it at all. The
        // conditional below evaluates just one side, which keeps tables[name] from creating a
        // table entry for the manifest.
        for (const auto& [name, lines] : files_) {
            std::string text;
            for (const std::string& line : lines) {
                text += line + "\n";
            }
            (name == "assets.tsv" ? manifest : tables[name]) = text;
        }
        Diagnostics diagnostics;
        CheckSources(tables, kFolder, manifest, kManifest, diagnostics);
        return diagnostics;
    }

private:
    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> lines;
        ForEachPart(text, '\n', [&](std::string_view line) { lines.emplace_back(line); });
        // A text ending in a newline yields an empty last part, which is no line of the file.
        // "a\nb\n" splits into "a", "b" and "", and two lines remain. Without this, Append would
        // return a number one too high. Just one empty part is dropped, so blank lines before it
        // still count.
        if (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        return lines;
    }
    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        ForEachPart(line, '\t', [&](std::string_view cell) { cells.emplace_back(cell); });
        return cells;
    }
    // Looks the name up in the file's current header, so cases do not depend on column positions.
    // An unknown name fails the test and falls back to column 0.
    std::size_t Column(const std::string& file, const std::string& name) const {
        const std::vector<std::string> header = Cells(files_.at(file).front());
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return i;
            }
        }
        ADD_FAILURE() << file << " has no column " << name;
        return 0;
    }

    // Keyed by bare file name, without the folder. Index 0 is the header and index i is line i +
    // 1, which every returned line number relies on.
    std::map<std::string, std::vector<std::string>> files_;
};

std::string In(const std::string& file) {
    return kFolder + "/" + file;
}

struct Where {
    std::string file; // as printed: content/tables/<file>.tsv or content/assets.tsv
    int line;
};

struct BrokenCase {
    // Used only to name the case when it fails.
    const char* rule;
    // Makes the edit and returns the expected place in one step, because the line number often
    // comes out of the edit itself.
    std::function<Where(Sources&)> breakIt;
    const char* message; // a part of the expected message
};

// These names are keys into the loaded files and, through In, the ends of the expected paths.
const char* const kSounds = "tbsounds.tsv";
const char* const kBasic = "tbbattleagentbasic.tsv";
const char* const kGrowth = "tbbattleagentgrowth.tsv";
const char* const kWaves = "tblevelmonsters.tsv";
const char* const kAttack = "tbagentattack.tsv";
const char* const kSkill = "tbagentskill.tsv";
const char* const kMaps = "tblevelmap.tsv";
const char* const kDraw = "tbdrawblock.tsv";
const char* const kCommon = "tbdrawblockcommon.tsv";
const char* const kShapes = "tbblockshape.tsv";
const char* const kBlockGrowth = "tbblockgrowth.tsv";
const char* const kSwords = "tbswordgrowth.tsv";
const char* const kAssets = "assets.tsv";

// For tables only. The manifest lies outside the table folder, so its cases build a Where from
// kManifest.
Where At(const char* file, int line) {
    return {In(file), line};
}

const std::vector<BrokenCase>& Cases() {
    // Built on the first call and kept. The order of the cases does not matter, as the test gives
    // each one its own Sources.
    static const std::vector<BrokenCase> cases = {
        // Each source on its own.
        {"header",
         [](Sources& s) {
             s.ReplaceHeader(kSounds, "Id\tPath");
             return At(kSounds, 1);
         },
         "the header must be the field names in file order: Id<TAB>ResourcePath"},
        {"cell count", [](Sources& s) { return At(kSounds, s.Append(kSounds, "50\tSFX_Hero_Slash\textra")); },
         "expected 2 tab-separated cells, found 3"},
        {"integer cell", [](Sources& s) { return At(kSounds, s.Append(kSounds, "5x\tSFX_Hero_Slash")); },
         "Id: \"5x\" is not a 32-bit integer"},
        {"decimal comma", [](Sources& s) { return At(kAttack, s.Append(kAttack, "20102\t0,5\t0\t1\t0.5\t")); },
         "AtkDamageTimePercent: \"0,5\" is not a number"},
        {"duplicate Id", [](Sources& s) { return At(kSounds, s.Append(kSounds, "1\tSFX_Hero_Slash")); },
         "duplicate Id 1 (first on line"},
        {"UTF-8", [](Sources& s) { return At(kSounds, s.Append(kSounds, "40\tSFX_\xFF")); }, "the line is not UTF-8"},
        {"missing table",
         [](Sources& s) {
             s.Drop(kSwords);
             return At(kSwords, 1);
         },
         "the table file is missing"},
        {"stray table",
         [](Sources& s) {
             s.Add("tbextra.tsv", "Id\n1\n");
             return At("tbextra.tsv", 1);
         },
         "not one of the twelve table files"},
        {"manifest kind",
         [](Sources& s) {
             return Where{kManifest, s.Append(kAssets, "music\tTheme")};
         },
         "\"music\" is not a kind"},
        // Agents.
        {"hero row",
         [](Sources& s) {
             s.Set(kBasic, "201", "Id", "202");
             return At(kBasic, 1);
         },
         "no row 201 for the hero"},
        {"agent id", [](Sources& s) { return At(kBasic, s.Set(kBasic, "4", "Id", "600")); }, "Id 600 is no agent id"},
        {"BaseAtkSpeed", [](Sources& s) { return At(kBasic, s.Set(kBasic, "2", "BaseAtkSpeed", "0")); },
         "BaseAtkSpeed must be above 0"},
        {"boss attack type", [](Sources& s) { return At(kBasic, s.Set(kBasic, "301", "AtkType", "2")); },
         "a boss attacks with AtkType 1 (melee) or 3 (projectile), not 2"},
        {"attack row", [](Sources& s) { return At(kBasic, s.Set(kBasic, "3", "AttackId", "7")); },
         "no AgentAttack row 307"},
        {"skill boss skill", [](Sources& s) { return At(kBasic, s.Set(kBasic, "501", "SkillId", "2")); },
         "a skill boss has SkillId 1"},
        {"skill boss skill row",
         [](Sources& s) {
             // The skill row goes, and the fault is expected at the boss that needs it. The Id is
             // agent x 100 + skill: 502 x 100 + 1 = 50201. The attack row case above works alike:
             // agent 3 with AttackId 7 needs 307.
             s.Remove(kSkill, "Id", "50201");
             return At(kBasic, s.LineWhere(kBasic, "Id", "502"));
         },
         "no AgentSkill row 50201"},
        {"meteor values", [](Sources& s) { return At(kSkill, s.Set(kSkill, "50101", "CircleRange", "0")); },
         "the meteor boss needs CircleRange above 0"},
        {"meteor casts apart",
         [](Sources& s) {
             // The edit is in the skill table but the report is expected at the growth row, whose
             // Id is agent x 1000 + level: 501 x 1000 + 30 = 501030.
             s.Set(kSkill, "50101", "SkillDuration", "0"); // 2000 + 0 + AtkWait 1500
             return At(kGrowth, s.LineWhere(kGrowth, "Id", "501030"));
         },
         "casts overlap: swing, SkillDuration and wait come to 3500 ms, not above the 4700 ms a meteor shower runs"},
        {"laser casts apart",
         [](Sources& s) {
             // Tests the exact limit: 2000 + 3500 + 5000 = 10500 equals the length of the sweep,
             // and equal is still refused because the casts must be further apart than that.
             s.Set(kSkill, "50201", "SkillDuration", "3500"); // 2000 + 3500 + the rest of 5000
             return At(kGrowth, s.LineWhere(kGrowth, "Id", "502040"));
         },
         "come to 10500 ms, not above the 10500 ms a laser sweep runs"},
        {"AtkSpeed", [](Sources& s) { return At(kGrowth, s.Set(kGrowth, "201001", "AtkSpeed", "0")); },
         "AtkSpeed must be above 0"},
        {"growth level", [](Sources& s) { return At(kGrowth, s.Set(kGrowth, "1001", "Lv", "2")); },
         "Lv must be the level in the Id (1)"},
        {"growth agent", [](Sources& s) { return At(kGrowth, s.Append(kGrowth, "77001\t1\tGhost\t10\t1\t100\t1")); },
         "agent 77 has no BattleAgentBasic row"},
        {"percent", [](Sources& s) { return At(kAttack, s.Set(kAttack, "101", "AtkEffectTimePercent", "1.5")); },
         "are fractions from 0 to 1"},
        {"attack sound", [](Sources& s) { return At(kAttack, s.Set(kAttack, "101", "AtkSoundId", "99")); },
         "AtkSoundId: no Sounds row 99"},
        // Assets.
        {"effect asset", [](Sources& s) { return At(kAttack, s.Set(kAttack, "20101", "AtkEffectRes", "FX_Nope")); },
         "AtkEffectRes: effect \"FX_Nope\" is not in the asset manifest"},
        {"clip asset", [](Sources& s) { return At(kSounds, s.Set(kSounds, "2", "ResourcePath", "SFX_Nope")); },
         "clip \"SFX_Nope\" is not in the asset manifest"},
        {"unit template",
         [](Sources& s) {
             // The manifest loses the template, and the fault is expected at the first wave row
             // that brings in a monster of agent 2.
             s.Remove(kAssets, "Name", "BattleUnit_2");
             return At(kWaves, s.LineWhere(kWaves, "MonsterId", "2001"));
         },
         "template \"BattleUnit_2\" is not in the asset manifest"},
        {"unused asset",
         [](Sources& s) {
             // The reverse of the cases above: here the manifest has a name that no table
             // mentions.
             return Where{kManifest, s.Append(kAssets, "sprite\tSword_99")};
         },
         "\"Sword_99\" is listed but no table uses it"},
        // Levels and waves.
        {"level number", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t51\t1\t1001\t1.5,0,10")); },
         "Level 51 is no level (1 to 50)"},
        {"hero as monster", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t1\t201001\t1.5,0,10")); },
         "MonsterId 201001 is not agent x 1000 + level"},
        {"monster growth row", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t1\t1099\t1.5,0,10")); },
         "MonsterId: no BattleAgentGrowth row 1099"},
        {"wave gap", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t9\t1003\t1.5,0,40")); },
         "level 3 has no wave 4 before wave 9"},
        {"position text", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t1\t1003\t1.5;0;10")); },
         "is not three numbers \"x,y,z\""},
        {"position height", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t1\t1003\t1.5,1,10")); },
         "Pos must be on the ground (y = 0)"},
        {"position ground", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t1\t1003\t40,0,10")); },
         "is off the walkable ground"},
        {"reach", [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t3\t1003\t9,0,60")); },
         "the hero cannot find this enemy"},
        {"boss off a boss level",
         [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t3\t3\t301010\t1.5,0,32")); },
         "level 3 is no boss level"},
        {"boss level without boss",
         [](Sources& s) {
             // The removal comes first because it can shift the rows of level 10 in this same
             // file; a number taken earlier could be out of date.
             s.Remove(kWaves, "MonsterId", "301010");
             return At(kWaves, s.LineWhere(kWaves, "Level", "10"));
         },
         "level 10 is a boss level but has no boss"},
        {"skill boss in wave 1",
         [](Sources& s) { return At(kWaves, s.Append(kWaves, "9999\t30\t1\t501030\t6,0,104")); },
         "a skill boss cannot come in wave 1"},
        {"skill boss start spot",
         [](Sources& s) { return At(kWaves, s.SetWhere(kWaves, "MonsterId", "502040", "Pos", "6,0,125")); },
         "the skill boss must stand within the hero's PatrolRange (18) of the start spot"},
        {"level without monsters",
         [](Sources& s) {
             s.Remove(kWaves, "Level", "7");
             return At(kWaves, 1);
         },
         "level 7 has no monsters"},
        {"first level coins",
         [](Sources& s) {
             // The growth table sets what a kill pays, but the sum belongs to the level, so the
             // report is expected at the first wave row of level 1. The message is matched only up
             // to the amount.
             s.Set(kGrowth, "1001", "KillCoin", "1");
             return At(kWaves, s.LineWhere(kWaves, "Level", "1"));
         },
         "level 1 pays"},
        // Level maps.
        {"level map row",
         [](Sources& s) {
             s.Remove(kMaps, "Id", "12");
             return At(kMaps, 1);
         },
         "no row for level 12"},
        {"arena asset", [](Sources& s) { return At(kMaps, s.Set(kMaps, "5", "MapRes", "Arena_Moon")); },
         "MapRes: template \"Arena_Moon\" is not in the asset manifest"},
        {"sky", [](Sources& s) { return At(kMaps, s.Set(kMaps, "5", "SkyboxRes", "")); }, "SkyboxRes is empty"},
        {"skill boss area",
         [](Sources& s) {
             s.Set(kMaps, "30", "BossMapRes", "");
             return At(kWaves, s.LineWhere(kWaves, "MonsterId", "501030"));
         },
         "its LevelMap row needs a BossMapRes"},
        // Blocks and draws.
        {"shape count", [](Sources& s) { return At(kShapes, s.Append(kShapes, "10\t0,0")); }, "at most 9 block shapes"},
        {"shape order", [](Sources& s) { return At(kShapes, s.Set(kShapes, "3", "Id", "30")); },
         "so this one must be 3"},
        {"shape anchor", [](Sources& s) { return At(kShapes, s.Set(kShapes, "2", "Items", "1,0|1,1")); },
         "the anchor cell 0,0 must be one of the cells"},
        {"shape cell", [](Sources& s) { return At(kShapes, s.Set(kShapes, "2", "Items", "0,0|1")); },
         "Items: \"1\" is not a cell \"dx,dy\""},
        {"single cell",
         [](Sources& s) {
             s.Set(kDraw, "1", "Probability", "0");
             return At(kDraw, 1);
         },
         "no one-cell block can be drawn"},
        {"draw shape", [](Sources& s) { return At(kDraw, s.Append(kDraw, "12\t10\t1")); }, "block 12 has no shape"},
        {"rarity", [](Sources& s) { return At(kDraw, s.Set(kDraw, "5", "Rarity", "5")); }, "Rarity 5 is no CardRarity"},
        {"rarity weights", [](Sources& s) { return At(kCommon, s.Set(kCommon, "1", "RarityProbability", "50|30|20")); },
         "RarityProbability holds exactly 4 weights"},
        {"weight sum", [](Sources& s) { return At(kCommon, s.Set(kCommon, "1", "RarityProbability", "0|0|0|0")); },
         "the weights must add up to more than 0"},
        {"rarity without block",
         [](Sources& s) {
             // The weight for rarity 4 stays while its block drops out of the draw, so the fault
             // is expected at the row holding the weights, not at block 9.
             s.Set(kDraw, "9", "Probability", "0");
             return At(kCommon, s.LineWhere(kCommon, "Id", "1"));
         },
         "rarity 4 has a weight but no block of that rarity"},
        {"draw row 1",
         [](Sources& s) {
             s.Set(kCommon, "1", "Id", "2");
             return At(kCommon, 1);
         },
         "no row 1: the draw reads its rarity weights from row 1"},
        {"block growth",
         [](Sources& s) {
             s.Remove(kBlockGrowth, "Id", "501");
             return At(kDraw, s.LineWhere(kDraw, "Id", "5"));
         },
         "no BlockGrowth row 501"},
        // Swords.
        {"sword row",
         [](Sources& s) {
             s.Remove(kSwords, "Id", "4");
             return At(kSwords, 1);
         },
         "no row for board 4"},
        {"sword picture", [](Sources& s) { return At(kSwords, s.Set(kSwords, "2", "SwordIconRes", "Sword_X")); },
         "SwordIconRes: sprite \"Sword_X\" is not in the asset manifest"},
        {"sword skill icon", [](Sources& s) { return At(kSwords, s.Set(kSwords, "1", "SkillId", "1")); },
         "SkillIconRes is empty but the sword has a skill"},
    };
    return cases;
}

TEST(ContentRules, TheShippedContentKeepsEveryRule) {
    // The unedited copy must give no diagnostics at all. This also shows that splitting and
    // rejoining the files adds no fault of its own, which the broken cases depend on.
    const Diagnostics diagnostics = Sources().Check();
    std::ostringstream printed;
    diagnostics.Print(printed);
    EXPECT_TRUE(diagnostics.Empty()) << printed.str();
}

TEST(ContentRules, EachBrokenRuleIsReportedAtItsFileAndLine) {
    for (const BrokenCase& c : Cases()) {
        Sources sources;
        // The edit must come before Check, which works on the lines as they stand at that moment.
        const Where where = c.breakIt(sources);
        const Diagnostics diagnostics = sources.Check();
        // One matching diagnostic is enough. An edit may set off further reports, and those do not
        // fail the case.
        bool found = false;
        for (const Diagnostic& d : diagnostics.All()) {
            // File, line and message must all match within the same diagnostic; the right text at
            // a wrong line does not count.
            found = found ||
                    (d.file == where.file && d.line == where.line && d.message.find(c.message) != std::string::npos);
        }
        std::ostringstream printed;
        diagnostics.Print(printed);
        // EXPECT rather than ASSERT, so the loop goes on and one run shows every case that fails,
        // each with the full list of what was reported instead.
        EXPECT_TRUE(found) << c.rule << ": expected " << where.file << ":" << where.line << ": ..." << c.message
                           << "...\ngot:\n"
                           << printed.str();
    }
}

} // namespace
} // namespace bb::tablec
