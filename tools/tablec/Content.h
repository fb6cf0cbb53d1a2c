#pragma once

#include "Core/Model/ConfigScripts/TableSchema.h"
#include "tablec/Diagnostics.h"
#include "tablec/ParsedTable.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace bb::tablec {

// The twelve source tables of the game's content, parsed and typed.
class Content {
public:
    template <class Row>
    ParsedTable<Row>& Get() {
        return std::get<ParsedTable<Row>>(tables_);
    }
    template <class Row>
    const ParsedTable<Row>& Get() const {
        return std::get<ParsedTable<Row>>(tables_);
    }

private:
    std::tuple<ParsedTable<Sounds>, ParsedTable<BattleAgentBasic>, ParsedTable<BattleAgentGrowth>,
               ParsedTable<LevelMonsters>, ParsedTable<AgentAttack>, ParsedTable<AgentSkill>, ParsedTable<LevelMap>,
               ParsedTable<DrawBlock>, ParsedTable<DrawBlockCommon>, ParsedTable<BlockShape>, ParsedTable<BlockGrowth>,
               ParsedTable<SwordGrowth>>
        tables_;
};

// The source file name of a table: "tbsounds.tsv".
template <class Row>
std::string SourceName() {
    return std::string(RowSchema<Row>::FileName) + ".tsv";
}

// Parses the sources, given as file name ("tbsounds.tsv") to text; `folder`
// is put before each name in messages. A missing table and a .tsv file that
// is none of the twelve are errors.
Content ParseContent(const std::map<std::string, std::string>& sources, const std::string& folder,
                     Diagnostics& diagnostics);

// The text of every .tsv file of `folder`, by file name.
std::map<std::string, std::string> ReadSources(const std::filesystem::path& folder, Diagnostics& diagnostics);

// The text of a file, or false when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

} // namespace bb::tablec
