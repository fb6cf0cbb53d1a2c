#pragma once

#include "Core/Model/ConfigScripts/TableBuffer.h"
#include "Core/Model/ConfigScripts/TableErrors.h"
#include "Core/Model/ConfigScripts/TableSchema.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bb {

// Turns a table's bare file name ("tbsounds") into the file's bytes, or into
// nothing when the file is absent.
using TableLoader = std::function<std::optional<TableBuffer>(const std::string& name)>;

// Asks the loader for the file of table Tb and builds the table from it. An
// absent file reads as no bytes at all, so it fails at its first read. Any
// failure leaves as TableLoadError naming the file and stating the cause,
// which is also nested for callers that tell causes apart.
template <class Tb>
std::unique_ptr<Tb> LoadTable(const TableLoader& loader) {
    const std::string name(RowSchema<typename Tb::RowType>::FileName);
    std::optional<TableBuffer> bytes;
    try {
        if (loader) {
            bytes = loader(name);
        }
    } catch (const std::exception& e) {
        std::throw_with_nested(TableLoadError(name, std::string("the loader failed: ") + e.what()));
    }
    const bool present = bytes.has_value();
    TableBuffer buffer = present ? std::move(*bytes) : TableBuffer{};
    try {
        return std::make_unique<Tb>(buffer);
    } catch (const std::exception& e) {
        // Without bytes the read failure says nothing the absence does not.
        std::throw_with_nested(
            TableLoadError(name, present ? e.what() : "no usable file (it is missing, or was refused as damaged)"));
    }
}

} // namespace bb
