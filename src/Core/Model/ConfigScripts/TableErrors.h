#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bb {

// A table file ends before the value being read, or holds a list with a
// negative count. The bytes say nothing more, so neither does the error.
class TableReadError : public std::runtime_error {
public:
    TableReadError() : std::runtime_error("table read failure") {}
};

// A keyed look-up whose key the table does not hold.
class TableKeyError : public std::out_of_range {
public:
    explicit TableKeyError(const std::string& what) : std::out_of_range(what) {}
};

// Two rows of one table file carry the same Id.
class DuplicateKeyError : public std::runtime_error {
public:
    explicit DuplicateKeyError(int32_t id) : std::runtime_error("duplicate row Id " + std::to_string(id)), id_(id) {}
    int32_t Id() const { return id_; }

private:
    int32_t id_;
};

// Loading the tables stopped at one file. The failure that stopped it is
// nested (std::rethrow_if_nested), so start-up can log the name and the cause.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(const std::string& tableName, const std::string& cause)
        : std::runtime_error("table \"" + tableName + "\": " + cause), tableName_(tableName) {}
    const std::string& TableName() const { return tableName_; }

private:
    std::string tableName_;
};

} // namespace bb
