#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bb {

// A text that should hold a number but does not.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Locale-independent number texts. Parsing trims blanks, accepts one leading
// '+' or '-', and needs the whole remaining text to be the number; a float
// must be finite ("nan" and "inf" are refused); a failure throws FormatError
// naming the text.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);

// Fixed notation with the given number of decimals and a '.' separator.
std::string FormatFixed(double value, int decimals);

// Fixed notation for a .NET-style "F<n>" format text ("F2" when empty).
std::string FormatWithPattern(double value, std::string_view format);

// Splits at every separator; empty parts are kept.
template <class Fn>
void ForEachPart(std::string_view text, char separator, Fn&& fn) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

} // namespace bb
