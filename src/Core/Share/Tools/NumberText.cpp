/*
 * Turns text into numbers and numbers into text without using the locale. The public parsers share
 * the Parse template, which trims, converts with std::from_chars and reports a refusal through
 * Fail, quoting the text as it was given. FormatWithPattern works out the number of decimals and
 * leaves the writing to FormatFixed.
 */
#include "Core/Share/Tools/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace bb {
namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void Fail(std::string_view text, const char* what) {
    throw FormatError("\"" + std::string(text) + "\" is not " + what);
}

template <class T>
T Parse(std::string_view original, const char* what) {
    std::string_view text = Trim(original);
    // std::from_chars does not accept a leading '+', so it is removed here. The look at the next
    // character keeps "+-5" from being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        Fail(original, what);
    }
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    } else {
        r = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // A conversion can succeed on a prefix: "12abc" stops at 'a' with the value 12, so the end
    // pointer is compared as well. Values out of range, such as 3000000000 for 32 bits, set ec.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        Fail(original, what);
    }
    // "nan" and "inf" read as numbers, but no table value is one: a unit at a
    // NaN place could never be reached, nor its wave cleared.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            Fail(original, what);
        }
    }
    return value;
}

} // namespace

float ParseFloat(std::string_view text) {
    return Parse<float>(text, "a number");
}
double ParseDouble(std::string_view text) {
    return Parse<double>(text, "a number");
}
int32_t ParseInt32(std::string_view text) {
    return Parse<int32_t>(text, "a 32-bit integer");
}
int64_t ParseInt64(std::string_view text) {
    return Parse<int64_t>(text, "a 64-bit integer");
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // When the text does not fit the buffer, to_chars reports an error and the result is an empty
    // string.
    return std::string(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

std::string FormatWithPattern(double value, std::string_view format) {
    int decimals = 2;
    if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
        int parsed = 0;
        const auto r = std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
        // A number that is malformed or outside 0 to 99 leaves decimals at 2: "F3" gives three
        // decimals, "F100" and "F2x" give two.
        if (r.ec == std::errc() && r.ptr == format.data() + format.size() && parsed >= 0 && parsed <= 99) {
            decimals = parsed;
        }
    } else if (format.size() == 1 && (format[0] == 'F' || format[0] == 'f')) {
        decimals = 2;
    }
    return FormatFixed(value, decimals);
}

} // namespace bb
