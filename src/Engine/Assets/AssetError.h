#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A template, scene file or version list that cannot be read: the message
// names the asset and what is wrong with it.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
