// Builds tables from arbitrary bytes: every table type straight from the
// input, then TableMgr with one table taken from the input (the first byte
// picks which) and every other table empty, followed by the shape list and
// the look-ups. Only the defined failures may come out: a table-read failure,
// a duplicate key, a missing key, and a shape cell that is not two integers.
#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Tools/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bb;

template <class Row>
void BuildAlone(const std::vector<uint8_t>& bytes) {
    TableBuffer buffer(bytes);
    try {
        const ConfigTable<Row> table(buffer);
        for (const auto& row : table.DataList()) {
            if (table.Get(row->Id).ToString().empty()) {
                __builtin_trap();
            }
        }
    } catch (const TableReadError&) {
    } catch (const DuplicateKeyError&) {
    }
}

void ExpectDefinedLoadFailure(const TableLoadError& error) {
    try {
        std::rethrow_if_nested(error);
        __builtin_trap(); // a load failure always carries its cause
    } catch (const TableReadError&) {
    } catch (const DuplicateKeyError&) {
    }
}

void UseTableMgr(const std::vector<uint8_t>& bytes, std::size_t chosen) {
    TableMgr::ResetInstanceForTest();
    TableMgr& tables = TableMgr::Instance();
    std::size_t index = 0;
    try {
        tables.Init([&](const std::string&) -> std::optional<TableBuffer> {
            return TableBuffer(index++ == chosen ? bytes : std::vector<uint8_t>{0x00});
        });
    } catch (const TableLoadError& error) {
        ExpectDefinedLoadFailure(error);
        return;
    }
    try {
        for (const auto& block : tables.GetAllBlock()) {
            (void)tables.GetBlock(block->id);
        }
        (void)tables.GetBlock(1);
    } catch (const FormatError&) {
    } catch (const std::out_of_range&) { // too few parts in a cell, or no shape at that position
    }
    for (const auto& row : tables.GetLevelMonsters()) {
        (void)tables.GetLevelMap(row->Level);
        (void)tables.GetAgentSkill(row->MonsterId);
        (void)tables.GetBlockGrowth(row->MonsterId, row->BatchId);
        try {
            (void)tables.GetBattleAgentGrowth(row->MonsterId);
        } catch (const TableKeyError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<uint8_t> bytes(data + 1, data + size);
    ForEachRowType([&]<class Row>(std::type_identity<Row>) { BuildAlone<Row>(bytes); });
    UseTableMgr(bytes, data[0] % 12);
    return 0;
}
