#pragma once

#include "Core/Model/ConfigScripts/RowFields.h"
#include "Core/Model/ConfigScripts/TableBase.h"
#include "Core/Model/ConfigScripts/TableBuffer.h"
#include "Core/Model/ConfigScripts/TableErrors.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bb {

// The rows of one table file, in file order and by Id. Built once from the
// file's bytes; the rows are shared and never change afterwards.
template <class Row>
class ConfigTable : public TableBase {
public:
    using RowType = Row;
    using RowList = std::vector<std::shared_ptr<const Row>>;
    using RowMap = std::unordered_map<int32_t, std::shared_ptr<const Row>>;

    // An empty table.
    ConfigTable() = default;

    // The row count, then that many rows. A count of 0 or less is an empty
    // table; bytes after the last row are ignored. Throws TableReadError on a
    // cut-off row and DuplicateKeyError on a second row with the same Id.
    explicit ConfigTable(TableBuffer& buffer) {
        int32_t count = buffer.ReadSize();
        // Every row takes at least one byte, so a count above the bytes left
        // cannot be met; reserving only what the bytes can hold keeps a huge
        // count from reserving memory before the read fails.
        const std::size_t expected =
            std::min<std::size_t>(count > 0 ? static_cast<std::size_t>(count) : 0, buffer.Remaining());
        _dataList.reserve(expected);
        _dataMap.reserve(expected);
        for (; count >= 1; --count) {
            std::shared_ptr<const Row> row = RowSchema<Row>::Deserialize(buffer);
            if (!_dataMap.emplace(row->Id, row).second) {
                throw DuplicateKeyError(row->Id);
            }
            _dataList.push_back(std::move(row));
        }
    }

    const RowList& DataList() const { return _dataList; }
    const RowMap& DataMap() const { return _dataMap; }

    // The row with this Id; TableKeyError when there is none.
    const Row& Get(int32_t key) const {
        if (const Row* row = GetOrDefault(key)) {
            return *row;
        }
        throw TableKeyError(std::string(RowSchema<Row>::TableName) + " has no row " + std::to_string(key));
    }
    const Row& operator[](int32_t key) const { return Get(key); }
    // The row with this Id, or null.
    const Row* GetOrDefault(int32_t key) const {
        const auto found = _dataMap.find(key);
        return found == _dataMap.end() ? nullptr : found->second.get();
    }

    void Resolve(const TableMap& tables) const override {
        for (const auto& row : _dataList) {
            row->Resolve(tables);
        }
    }
    void TranslateText(const TextTranslator& translator) const override {
        for (const auto& row : _dataList) {
            row->TranslateText(translator);
        }
    }

private:
    RowList _dataList;
    RowMap _dataMap;
};

} // namespace bb
