#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bb::uiart {

class Raster;

// One sprite of the interface: its asset name, its size in pixels and how it is drawn.
struct SpriteArt {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Raster&)> draw;
};

// Every sprite the templates and the sword table name, in a fixed order.
std::vector<SpriteArt> AllSprites();
// The PNG file of one sprite.
std::string DrawPng(const SpriteArt& art);
// Writes <dir>/<name>.png for every sprite; returns the names written.
std::vector<std::string> WriteAll(const std::filesystem::path& dir);

} // namespace bb::uiart
