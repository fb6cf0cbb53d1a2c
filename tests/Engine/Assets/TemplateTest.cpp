/*
 * Checks how JSON templates become nodes with components. Parse refuses unknown keys and component
 * types; Instantiate then builds the nodes, lets each component read its fields through
 * TemplateFields, and wakes them once references are resolved. Holder and Speed are small
 * components that record what they were given and when. Component types must be registered before
 * any template that uses them is parsed. The later tests take the same path through a scene file
 * and the asset store.
 */
#include "Engine/Assets/Template.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneEvent.h"
#include "Engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A view-like component that holds references to parts of its own copy.
class Holder : public Component {
public:
    Node* label = nullptr;
    // The word class also declares Speed here, ahead of its definition below.
    class Speed* speedOfHead = nullptr;
    std::string title;
    glm::vec3 offset{0.0f};
    bool sawReferencesInAwake = false;

    // Defined after Speed, so that the full type is known where ComponentRef<Speed> is used.
    void Read(const TemplateFields& f) override;
    // Notes whether both references were already set on waking, which the test could not tell
    // afterwards.
    void Awake() override { sawReferencesInAwake = label != nullptr && speedOfHead != nullptr; }
};

class Speed : public Component {
public:
    float speed = 1.0f;
    int awakes = 0;
    SceneEvent done;
    void Read(const TemplateFields& f) override {
        // The current value serves as the default, so a template without "speed" keeps 1.0.
        speed = f.Float("speed", speed);
        f.BindEvent("done", done);
    }
    void Awake() override { ++awakes; }
    // The target that a scene file binds to by its registered name; the count shows that the event
    // arrived.
    void Ping() { ++pings; }
    int pings = 0;
};

void Holder::Read(const TemplateFields& f) {
    label = f.NodeRef("label");
    speedOfHead = f.ComponentRef<Speed>("head");
    title = f.String("title", "untitled");
    offset = f.Vec3("offset", offset);
}

// Four nodes: the root, Body, Head and Label. The Holder on the root names nodes further down by
// path, so its references can be resolved only when the whole tree exists. It has no "title",
// which brings out the default "untitled".
constexpr const char* kUnit = R"({
  "name": "ignored: a copy takes the template's name",
  "components": [{"type": "Holder", "label": "Body/Label", "head": "Body/Head", "offset": [1, 2, 3]}],
  "children": [
    {"name": "Body", "position": [0, 1, 0], "children": [
      {"name": "Head", "tag": "Head", "components": [{"type": "Speed", "speed": 2.5}]},
      {"name": "Label", "active": false}
    ]}
  ]
})";

class Templates : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration ties the type name in the JSON to the class, and Method makes Ping
        // available to event bindings.
        ComponentRegistry::Register<Holder>("Holder");
        ComponentRegistry::Register<Speed>("Speed").Method("Ping", &Speed::Ping);
    }
};

TEST_F(Templates, ACopyResolvesReferencesBetweenItsOwnNodesBeforeWaking) {
    auto unit = Template::Parse("Crusader", kUnit);
    Node* parent = Node::Create("views");
    // Two copies under one parent show that paths are resolved within each copy and not across the
    // scene.
    Node* a = unit->Instantiate(parent);
    Node* b = unit->Instantiate(parent);

    EXPECT_EQ(a->Name(), "Crusader");
    EXPECT_EQ(a->Parent(), parent);
    Holder* holder = a->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->label, a->Find("Body/Label"));
    EXPECT_EQ(holder->speedOfHead, a->Find("Body/Head")->GetComponent<Speed>());
    EXPECT_NE(holder->label, b->GetComponent<Holder>()->label) << "each copy refers to its own nodes";
    EXPECT_TRUE(holder->sawReferencesInAwake);
    EXPECT_EQ(holder->title, "untitled");
    EXPECT_EQ(holder->offset, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(holder->speedOfHead->speed, 2.5f);
    EXPECT_EQ(holder->speedOfHead->awakes, 1);
    EXPECT_FALSE(holder->label->ActiveSelf());
    EXPECT_EQ(a->Find("Body")->LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(a->Find("Body/Head")->Tag(), "Head");
    EXPECT_EQ(unit->NodeCount(), 4u);
}

TEST_F(Templates, AFieldFaultNamesTheFieldAndLeavesNothingBehind) {
    auto broken = Template::Parse("Broken", R"({"children": [{"name": "Head", "components": [
        {"type": "Speed", "speed": "fast"}]}]})");
    // Counted after parsing, so that objects left over from the failed Instantiate would be the
    // only difference.
    const std::size_t before = Object::AllocatedCount();
    try {
        broken->Instantiate();
        FAIL() << "no fault";
    } catch (const AssetError& e) {
        // The wrong value passes Parse and is found only when Speed reads the field, so the
        // message can give the node's path as well.
        EXPECT_STREQ(e.what(), "template Broken: node Broken/Head Speed: field \"speed\": expected a number");
    }
    EXPECT_EQ(Object::AllocatedCount(), before);
    EXPECT_EQ(SceneManager::Current().RootCount(), 0u);

    auto dangling = Template::Parse("Dangling", R"({"components": [{"type": "Holder", "label": "Nowhere"}]})");
    EXPECT_THROW(dangling->Instantiate(), AssetError);
}

TEST_F(Templates, ATemplateWithAnUnknownComponentTypeIsUnreadable) {
    EXPECT_THROW(Template::Parse("X", R"({"components": [{"type": "NoSuchThing"}]})"), AssetError);
    // An unknown key is refused as well, so a misspelt field in a node does not pass unnoticed.
    EXPECT_THROW(Template::Parse("X", R"({"colour": "red"})"), AssetError);
    EXPECT_THROW(Template::Parse("X", "{not json"), AssetError);
}

TEST_F(Templates, ASceneFileBuildsItsRootsAndBindsEvents) {
    // Loader's event names Entry, a root that comes later in the file, so bindings have to wait
    // until all roots are built. The shared pointer keeps the scene asset alive inside the
    // resolver and the builder it returns.
    auto scene = std::make_shared<SceneAsset>(Template::ParseScene("Start", R"({"nodes": [
        {"name": "Loader", "components": [{"type": "Speed",
            "done": [{"node": "Entry", "component": "Speed", "method": "Ping"}]}]},
        {"name": "Entry", "components": [{"type": "Speed"}], "children": [{"name": "UIRoot"}]}
    ]})"));
    SceneManager::SetResolver([scene](std::string_view name) -> std::function<void(Scene&)> {
        if (name != "Start") {
            // An empty function tells the scene manager that there is no scene of this name.
            return {};
        }
        return [scene](Scene& s) { scene->Nodes().InstantiateInto(s); };
    });
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    Node* loader = SceneManager::Find("Loader");
    Node* entry = SceneManager::Find("Entry");
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(SceneManager::Find("Entry/UIRoot"), nullptr);
    loader->GetComponent<Speed>()->done.Invoke();
    EXPECT_EQ(entry->GetComponent<Speed>()->pings, 1);
}

TEST_F(Templates, TheStoreReadsTemplatesAndLogsAnUnreadableOne) {
    // This fixture does not reset the store itself, so the test does so at both ends and leaves no
    // custom loader behind.
    AssetStore::ResetForTest();
    AssetStore::Instance().SetCustomLoader([](std::string_view name, std::string_view) -> std::optional<std::string> {
        if (name == "Good") {
            return std::string(kUnit);
        }
        if (name == "Bad") {
            return std::string(R"({"components": [{"type": "Missing"}]})");
        }
        return std::nullopt;
    });
    LogCapture log;
    EXPECT_NE(AssetStore::Instance().Load<Template>("Good"), nullptr);
    // Through the store an unreadable template gives null, and the text of the parse error goes to
    // the log instead of being thrown.
    EXPECT_EQ(AssetStore::Instance().Load<Template>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("asset Bad (template) cannot be read: template Bad: unknown component type \"Missing\""));
    AssetStore::ResetForTest();
}

} // namespace
} // namespace engine
