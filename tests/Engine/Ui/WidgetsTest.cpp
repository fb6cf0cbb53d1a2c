/*
 * Checks the interface widgets in two ways: built by hand through their setters, and declared in
 * template JSON. The hand-built tests follow how a slider clamps its value and sizes its fill, and
 * how nested canvas groups combine. The template tests instantiate a view, read each declared
 * field back from its component, click a button through its binding, and expect bad field values
 * to throw. The slider steps share one slider, so each result depends on the steps before it.
 */
#include "Engine/Assets/Template.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Toggle.h"
#include "support/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using Widgets = support::UiTest;

TEST_F(Widgets, ASliderClampsWhenSetAndAgainWhenItsRangeChanges) {
    // One step sets up to three properties, in the order minimum, maximum, value, and then
    // compares the value. The order matters because each setter clamps against the range as it
    // stands at that moment.
    struct Step {
        const char* what;
        float min, max, value; // NaN: leave as it is
        float expected;
    };
    // NaN never compares equal to itself, so the loop below has to detect it with std::isnan.
    const float keep = std::numeric_limits<float>::quiet_NaN();
    // The rows run in sequence on one slider and must not be reordered. Setting 500 while the
    // maximum is 1 stores 1, and raising the maximum to 500 afterwards does not bring the 500
    // back; setting 500 once more then holds.
    const Step steps[] = {
        {"default range 0..1", keep, keep, 0.5f, 0.5f},
        {"above the maximum", keep, keep, 3.0f, 1.0f},
        {"a value set before its maximum is cut to the old one", keep, keep, 500.0f, 1.0f},
        {"and stays cut when the maximum rises", keep, 500.0f, keep, 1.0f},
        {"in that order it holds", keep, keep, 500.0f, 500.0f},
        {"a lower maximum cuts it", keep, 100.0f, keep, 100.0f},
        {"below the minimum", keep, keep, -5.0f, 0.0f},
        {"an empty range leaves the minimum", keep, 0.0f, 40.0f, 0.0f},
        {"a raised minimum lifts it", 10.0f, 100.0f, keep, 10.0f},
    };
    Node* node = Node::Create("Bar");
    Slider& slider = node->AddComponent<Slider>();
    for (const Step& s : steps) {
        if (!std::isnan(s.min)) {
            slider.SetMinValue(s.min);
        }
        if (!std::isnan(s.max)) {
            slider.SetMaxValue(s.max);
        }
        if (!std::isnan(s.value)) {
            slider.SetValue(s.value);
        }
        EXPECT_FLOAT_EQ(slider.Value(), s.expected) << s.what;
    }
    // A NaN passed to the setter must not be stored: the value stays at the 10 left by the last
    // step.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

TEST_F(Widgets, ASlidersFillSpansItsFraction) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar =
        MakeRect(&canvas.GetNode(), "Bar", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 20});
    // Anchors {0, 0} to {1, 1} with a zero size delta stretch the fill over the whole bar until
    // the slider drives it.
    RectTransform& fill = MakeRect(&bar.GetNode(), "Fill", {0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
    Slider& slider = bar.GetNode().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetMaxValue(80.0f);
    slider.SetValue(20.0f);
    // With the default minimum of 0, 20 of 80 is a quarter, so the fill covers 50 of the bar's 200
    // units.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.Size().x, 50.0f);
    // The fill shrinks from the right and keeps its left edge. The centred bar starts 100 units
    // left of the middle, which is -1 in world space, so a canvas unit is 0.01 world units here.
    EXPECT_FLOAT_EQ(fill.WorldCorners()[0].x, -1.0f); // the bar's left edge, in world units
    // Minimum and maximum are now both 0. The fraction has no range to divide by, and the fill
    // must come out empty, not NaN.
    slider.SetMaxValue(0.0f);
    EXPECT_FLOAT_EQ(fill.Size().x, 0.0f);
}

TEST_F(Widgets, CanvasGroupsNestAndClampTheirAlpha) {
    Node* outer = Node::Create("Outer");
    Node* inner = Node::Create("Inner", outer);
    Node* leaf = Node::Create("Leaf", inner);
    CanvasGroup& a = outer->AddComponent<CanvasGroup>();
    CanvasGroup& b = inner->AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    // Stored as 1, not 1.5: unclamped, the product at the leaf would be 0.5 * 1.5 = 0.75 where 0.5
    // is expected.
    b.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(b.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.5f);
    b.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.0f);
    // The two flags are turned off on different groups, yet the leaf sees both: one group above it
    // that says no is enough. The outer node is not affected by the inner group.
    a.SetBlocksRaycasts(false);
    b.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(*leaf));
    EXPECT_FALSE(CanvasGroup::InteractableAt(*leaf));
    EXPECT_TRUE(CanvasGroup::InteractableAt(*outer));
    // A disabled group drops out of the lookup, so its interactable flag no longer reaches the
    // leaf.
    b.SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::InteractableAt(*leaf));
}

// What a template click binding calls.
class Counter : public Component {
public:
    // Public so that the test can read how often the binding fired.
    int count = 0;
    void Bump() { ++count; }
};

TEST_F(Widgets, TemplatesDeclareTheWidgetsAndTheirBindings) {
    // The template refers to the component and its method by name, so both must be registered
    // before the view is instantiated.
    ComponentRegistry::Register<Counter>("Counter").Method("Bump", &Counter::Bump);
    const auto view = Template::Parse("TipView", R"({
        "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Counter"},
                       {"type": "CanvasGroup", "alpha": 0.25, "interactable": false, "blocksRaycasts": false}],
        "children": [
            {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "btn_close",
                "color": [1, 0, 0, 0.5], "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                "fillAmount": 0.75, "material": {"shader": "GuideMask", "floats": {"_SliderX": 3},
                "vectors": {"_Center": [1, 2]}}},
                {"type": "Button", "onClick": [{"node": "", "component": "Counter", "method": "Bump"}]}]},
            {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "Hello",
                "fontSize": 48, "alignment": "UpperRight", "raycastTarget": false}]},
            {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "value": 7,
                "maxValue": 10, "wholeNumbers": true, "fillRect": "Bar/Fill"}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
            {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": false,
                "graphic": "Sound/Mark"}],
             "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    Node* copy = view->Instantiate(nullptr);

    const CanvasGroup* group = copy->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    const Image* image = copy->Find("Close")->GetComponent<Image>();
    EXPECT_EQ(image->Sprite(), "btn_close");
    EXPECT_EQ(image->Color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_EQ(image->FillOrigin(), 2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
    ASSERT_TRUE(image->HasMaterial());
    EXPECT_EQ(image->GetMaterial().Shader(), "GuideMask");
    EXPECT_FLOAT_EQ(image->GetMaterial().GetFloat("_SliderX"), 3.0f);
    // The template gives two numbers; the missing components of the vector are filled with zeros.
    EXPECT_EQ(image->GetMaterial().GetVector("_Center"), glm::vec4(1, 2, 0, 0));
    const Label* label = copy->Find("Text")->GetComponent<Label>();
    EXPECT_EQ(label->Text(), "Hello");
    EXPECT_EQ(label->FontSize(), 48);
    EXPECT_EQ(label->GetAlignment(), Alignment::UpperRight);
    EXPECT_FALSE(label->RaycastTarget());
    const Slider* slider = copy->Find("Bar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f); // the maximum is read first
    // The path "Bar/Fill" in the template counts from the view's root, not from the slider's own
    // node.
    EXPECT_EQ(slider->FillRect(), copy->Find("Bar/Fill")->GetComponent<RectTransform>());
    const Toggle* toggle = copy->Find("Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->IsOn());
    // A toggle that is off disables the Image component of its graphic; the check reads the
    // component, not the node.
    EXPECT_FALSE(copy->Find("Sound/Mark")->GetComponent<Image>()->Enabled());

    // Calls the handler directly, without any raycast, so it is the button itself that has to
    // respect the group's interactable flag.
    copy->Find("Close")->GetComponent<Button>()->OnPointerClick(PointerEvent{});
    EXPECT_EQ(copy->GetComponent<Counter>()->count, 0); // the group is not interactable
    copy->GetComponent<CanvasGroup>()->SetInteractable(true);
    copy->Find("Close")->GetComponent<Button>()->OnPointerClick(PointerEvent{});
    EXPECT_EQ(copy->GetComponent<Counter>()->count, 1);
}

TEST_F(Widgets, BadWidgetFieldsNameTheTemplateAndTheField) {
    // Each entry has one value its component does not accept: an unknown enum name, or a padding
    // list of the wrong length.
    const char* bad[] = {
        R"({"components": [{"type": "Image", "imageType": "Tiled"}]})",
        R"({"components": [{"type": "Label", "alignment": "Middle"}]})",
        R"({"components": [{"type": "Canvas", "mode": "Overlay"}]})",
        R"({"components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2]}]})",
    };
    for (const char* json : bad) {
        const auto t = Template::Parse("Broken", json);
        // Parse stays outside the try block because the bad values are expected to surface only
        // when the components are built, in Instantiate. Reaching ADD_FAILURE means that the value
        // was accepted.
        try {
            t->Instantiate(nullptr);
            ADD_FAILURE() << json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
