/*
 * Encodes each row vector into an in-memory table file keyed by its schema's file name, and hands
 * out a loader that answers from that map.
 */
#include "support/TableFixture.h"

#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/TableMgr/TableMgr.h"

#include <map>
#include <string>

namespace bb::test {
namespace {

template <class Row>
void Add(std::map<std::string, std::vector<uint8_t>>& files, const std::vector<Row>& rows) {
    files[std::string(RowSchema<Row>::FileName)] = EncodeTable(rows);
}

} // namespace

TableLoader TableFixture::Loader() const {
    std::map<std::string, std::vector<uint8_t>> files;
    // A table without rows still gets an entry, so the loader answers nullopt only for names
    // outside these twelve.
    Add(files, sounds);
    Add(files, agentBasic);
    Add(files, agentGrowth);
    Add(files, levelMonsters);
    Add(files, agentAttack);
    Add(files, agentSkill);
    Add(files, levelMap);
    Add(files, drawBlock);
    Add(files, drawBlockCommon);
    Add(files, blockShape);
    Add(files, blockGrowth);
    Add(files, swordGrowth);
    // The closure owns the encoded files, so the loader outlives the fixture and doesn't see rows
    // added later.
    return [files = std::move(files)](const std::string& name) -> std::optional<TableBuffer> {
        const auto found = files.find(name);
        if (found == files.end()) {
            return std::nullopt;
        }
        return TableBuffer(found->second);
    };
}

void TableFixture::LoadIntoTableMgr() const {
    TableMgr::ResetInstanceForTest();
    TableMgr::Instance().Init(Loader());
}

} // namespace bb::test
