/*
 * Turns bytes into Base64 text and back, four characters for each group of three bytes. Both
 * Encode overloads pass a pointer and a length to one shared loop, while Decode checks and
 * converts in a single pass and gives up at the first group it cannot read. No state is kept
 * between calls.
 */
#include "platform/Core/Base64.h"

namespace bb {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a character, or -1 for one outside the alphabet. '=' gives -1 too, which is
// how Decode turns down padding anywhere but at the end.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

std::string EncodeBytes(const uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const uint32_t b0 = data[i];
        // A short last group is filled with zero bits, and '=' marks the absent bytes: the single
        // byte 0x4D makes the group 0x4D0000, so the indices 19 and 16 give "TQ==".
        const uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
        const uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
        const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += i + 1 < size ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += i + 2 < size ? kAlphabet[group & 0x3F] : '=';
    }
    return out;
}

} // namespace

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    return EncodeBytes(bytes.data(), bytes.size());
}

std::string Base64::Encode(std::string_view bytes) {
    return EncodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t padHere = last ? padding : 0;
        uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int v = 0;
            // Padded positions are not looked up and count as zero bits. An empty text never gets
            // here and decodes to an empty vector, not to nullopt.
            if (k < 4 - padHere) {
                v = ValueOf(text[i + k]);
                if (v < 0) {
                    return std::nullopt;
                }
            }
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (padHere < 2) {
            out.push_back(static_cast<uint8_t>(group >> 8));
        }
        if (padHere < 1) {
            out.push_back(static_cast<uint8_t>(group));
        }
    }
    return out;
}

} // namespace bb
