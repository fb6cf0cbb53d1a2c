/*
 * Loads the tables into their slots and keeps plain pointers to them in load order for the later
 * passes.
 */
#include "Core/Model/ConfigScripts/Tables.h"

namespace bb {

Tables::Tables(const TableLoader& loader) {
    TableMap tables;
    slots_.ForEachInLoadOrder([&]<class Tb>(std::unique_ptr<Tb>& slot) {
        slot = LoadTable<Tb>(loader);
        tables[std::string(RowSchema<typename Tb::RowType>::TableName)] = slot.get();
        loadOrder_.push_back(slot.get());
    });
    // A second loop, because Resolve is given the map of all tables and that is complete only now.
    for (const TableBase* table : loadOrder_) {
        table->Resolve(tables);
    }
}

void Tables::TranslateText(const TextTranslator& translator) const {
    for (const TableBase* table : loadOrder_) {
        table->TranslateText(translator);
    }
}

} // namespace bb
