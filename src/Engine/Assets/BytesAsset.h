/*
 * Holds a packaged file's name and unparsed bytes in the form AssetStore's Load expects, so
 * FromBytes accepts any content, even empty.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A packaged file taken as it is: the compiled tables, texts.
class BytesAsset {
public:
    static constexpr std::string_view kAssetType = "bytes";

    BytesAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    static std::shared_ptr<BytesAsset> FromBytes(std::string name, std::string bytes) {
        return std::make_shared<BytesAsset>(std::move(name), std::move(bytes));
    }

    const std::string& Name() const { return name_; }
    const std::string& Bytes() const { return bytes_; }
    // The view points into this asset, so it must not outlive it.
    std::string_view Text() const { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
};

} // namespace engine
