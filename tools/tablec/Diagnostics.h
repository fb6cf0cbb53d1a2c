#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bb::tablec {

// One thing wrong with the content, at a line of a source file.
struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
};

// Collects every error found, so that one run reports them all; printed as
// "file:line: message", one per line.
class Diagnostics {
public:
    void Error(const std::string& file, int line, const std::string& message);
    bool Empty() const { return errors_.empty(); }
    const std::vector<Diagnostic>& All() const { return errors_; }
    void Print(std::ostream& out) const;

private:
    std::vector<Diagnostic> errors_;
};

} // namespace bb::tablec
