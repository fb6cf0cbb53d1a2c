/*
 * Checks how an Image gets its material when a template names one. Instantiating the template
 * makes the image ask the asset store for that name, and a custom loader answers with JSON text
 * from memory, so no files or version list are needed. The image then works on a copy of its own.
 * A material that cannot be had is logged and leaves the image without one.
 */
#include "Engine/Assets/Material.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Log.h"
#include "Engine/Ui/Image.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Materials : public support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AssetStore::ResetForTest();
        AssetStore::Instance().SetCustomLoader(
            [](std::string_view name, std::string_view type) -> std::optional<std::string> {
                // Other asset types are passed over, so the loader answers only requests for
                // materials.
                if (type != Material::kAssetType) {
                    return std::nullopt;
                }
                if (name == "GuideMask") {
                    // The vector has three numbers while GetVector returns four; the missing last
                    // one reads as 0.
                    return R"({"shader": "Mask", "floats": {"_SliderX": 2}, "vectors": {"_Center": [1, 2, 3]}})";
                }
                if (name == "Broken") {
                    // A text stands where a number is needed, so this material is found but cannot
                    // be read.
                    return R"({"floats": {"_SliderX": "wide"}})";
                }
                return std::nullopt;
            });
    }
    void TearDown() override {
        AssetStore::ResetForTest();
        UiTest::TearDown();
    }
};

TEST_F(Materials, EachImageOwnsItsCopyOfANamedMaterial) {
    const auto overlay = Template::Parse("Overlay", R"({"children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "material": "GuideMask"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image", "material": "GuideMask"}]}]})");
    Node* copy = overlay->Instantiate(nullptr);
    Image* a = copy->Find("A")->GetComponent<Image>();
    const Image* b = copy->Find("B")->GetComponent<Image>();
    ASSERT_TRUE(a->HasMaterial());
    EXPECT_EQ(a->GetMaterial().Shader(), "Mask");
    EXPECT_EQ(a->GetMaterial().GetVector("_Center"), glm::vec4(1, 2, 3, 0));

    // Changes A alone. B and the store's shared GuideMask must both keep 2, or one image's
    // animation would show in the others.
    a->GetMaterial().SetFloat("_SliderX", 40.0f);
    a->GetMaterial().SetVector("_Center", glm::vec4(5.0f));
    EXPECT_FLOAT_EQ(b->GetMaterial().GetFloat("_SliderX"), 2.0f);
    EXPECT_EQ(b->GetMaterial().GetVector("_Center"), glm::vec4(1, 2, 3, 0));
    EXPECT_FLOAT_EQ(AssetStore::Instance().Load<Material>("GuideMask")->GetFloat("_SliderX"), 2.0f);
}

TEST_F(Materials, AMissingOrBrokenMaterialLeavesThePlainImage) {
    LogCapture log;
    const auto t = Template::Parse("Icon", R"({"children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "material": "Nowhere"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image", "material": "Broken"}]}]})");
    Node* copy = t->Instantiate(nullptr);
    EXPECT_FALSE(copy->Find("A")->GetComponent<Image>()->HasMaterial());
    EXPECT_FALSE(copy->Find("B")->GetComponent<Image>()->HasMaterial());
    // The log names the missing material in one case and the faulty field in the other.
    EXPECT_TRUE(log.Contains("\"Nowhere\""));
    EXPECT_TRUE(log.Contains("_SliderX"));
}

} // namespace
} // namespace engine
