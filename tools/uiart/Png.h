#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bb::uiart {

// An 8-bit RGBA PNG of `width` x `height` from rows top to bottom, the same
// bytes for the same pixels every time (zlib at its best compression).
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

} // namespace bb::uiart
