/*
 * Keeps errors in the order they were reported and prints them in that order, neither sorted nor
 * merged.
 */
#include "tablec/Diagnostics.h"

namespace bb::tablec {

void Diagnostics::Error(const std::string& file, int line, const std::string& message) {
    errors_.push_back({file, line, message});
}

void Diagnostics::Print(std::ostream& out) const {
    for (const Diagnostic& error : errors_) {
        out << error.file << ':' << error.line << ": " << error.message << '\n';
    }
}

} // namespace bb::tablec
