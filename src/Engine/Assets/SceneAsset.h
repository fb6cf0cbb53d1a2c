#pragma once

#include "Engine/Assets/Template.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A scene file of the bundle: the root nodes of one scene.
class SceneAsset {
public:
    static constexpr std::string_view kAssetType = "scene";

    explicit SceneAsset(std::shared_ptr<Template> nodes) : nodes_(std::move(nodes)) {}
    static std::shared_ptr<SceneAsset> FromBytes(std::string name, std::string bytes) {
        return std::make_shared<SceneAsset>(Template::ParseScene(std::move(name), bytes));
    }

    const Template& Nodes() const { return *nodes_; }

private:
    std::shared_ptr<Template> nodes_;
};

} // namespace engine
