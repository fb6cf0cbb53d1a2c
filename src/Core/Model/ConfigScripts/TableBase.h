#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

namespace bb {

// What every table offers whatever its row type: the two passes that run
// over all rows once the tables are loaded.
class TableBase {
public:
    virtual ~TableBase() = default;
    virtual void Resolve(const TableMap& tables) const = 0;
    virtual void TranslateText(const TextTranslator& translator) const = 0;

protected:
    TableBase() = default;
    TableBase(const TableBase&) = default;
    TableBase& operator=(const TableBase&) = default;
};

} // namespace bb
