// The interface's templates as the game ships them: every part the views
// look up is there, the cards match the block shapes, and every picture they
// name is a sprite of the bundle.
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Core/View/Guide/RectGuidanceController.h"
#include "Core/View/UI/BattleView/BattleUISlider.h"
#include "Core/View/UI/BattleView/BattleViewComponents.h"
#include "Core/View/UI/Common/BGScaler.h"
#include "Core/View/UI/GrowingView/GrowingViewComponents.h"
#include "Core/View/UI/GuideView/GuideViewComponents.h"
#include "Core/View/UI/LoadingView/LoadingViewComponents.h"
#include "Core/View/UI/MainView/AtkShowAnim.h"
#include "Core/View/UI/MainView/BlockView.h"
#include "Core/View/UI/MainView/MainViewComponents.h"
#include "Core/View/UI/PrivacyView/PrivacyViewComponents.h"
#include "Core/View/UI/SettlementView/SettlementViewComponents.h"
#include "Core/View/UI/SwordView/SwordViewComponents.h"
#include "Core/View/UI/TipView/TipViewComponents.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "support/SourceTree.h"
#include "support/ViewFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bb {
namespace {

namespace fs = std::filesystem;

// Each test takes template text from ServeAsset, parses it and looks at the live node tree or at
// the raw JSON. The layers of ViewMgr must exist before Copy runs, because Copy goes straight
// through the Low layer's root to find a parent.
class ViewTemplates : public test::ViewTest {
protected:
    void SetUp() override { ViewTest::SetUp(); }
    // A copy of the template, parented under the canvas's low layer.
    engine::Node* Copy(const std::string& name) {
        // Copy returns a pointer, so it can't use ASSERT, which needs a void function. A template
        // that can't be served is recorded as a failure here, and the null that follows lets the
        // caller stop with its own ASSERT_NE.
        const std::optional<std::string> text = ServeAsset(name, "template");
        EXPECT_TRUE(text.has_value()) << name;
        if (!text) {
            return nullptr;
        }
        templates.push_back(engine::Template::Parse(name, *text));
        // The node handed back already hangs under the Low layer, so checks that look at parents
        // see the tree as it stands inside a canvas.
        return templates.back()->Instantiate(&ViewMgr::Instance().GetLayerRoot(ViewLayerType::Low)->GetNode());
    }
    // Shares ownership of each parsed template until the fixture goes away, so none is released
    // while a test still works on its copy.
    std::vector<std::shared_ptr<engine::Template>> templates;
};

// Turns a reference into a plain yes or no, so that references of different types can sit side by
// side in one list of results.
template <class T>
bool Set(const engine::Ref<T>& ref) {
    return ref.Get() != nullptr;
}

// Pairs each template name with a check that returns one bool per requirement. One loop then runs
// them all, so a new view needs only a new entry here.
TEST_F(ViewTemplates, EveryViewTemplateCarriesItsComponentHolderWithEveryPart) {
    using Check = std::function<std::vector<bool>(engine::Node&)>;
    const std::vector<std::pair<std::string, Check>> views = {
        {"MainView",
         [](engine::Node& n) {
             // A failure is reported by its place in this list, counted from 0: "MainView check 9"
             // is the count of block sprites and "check 15" is the board's pivot. Inserting an
             // entry shifts the numbers of those after it.
             auto& p = *n.GetComponent<MainViewComponents>();
             return std::vector<bool>{Set(p.startBtn),
                                      Set(p.board),
                                      Set(p.blockPanel),
                                      Set(p.drawCardBtn),
                                      Set(p.coinItem),
                                      Set(p.drawPayText),
                                      Set(p.atkText),
                                      Set(p.atkAnim),
                                      Set(p.upEffect),
                                      p.blockSprite.size() == 10,
                                      Set(p.slideGuideStartPos),
                                      Set(p.SlideGuideEndPos),
                                      Set(p.lvText),
                                      Set(p.bossIcon),
                                      Set(p.soldierIcon),
                                      p.board->Pivot() == glm::vec2(0.5f),
                                      p.atkAnim->AddText() != nullptr,
                                      p.coinItem->CoinGroup() != nullptr};
         }},
        {"BattleView",
         [](engine::Node& n) {
             // The entries after bloodyImg go beyond the references. The slider component must
             // have found its own four parts, the blood picture must not take raycasts, so that it
             // can't catch a pointer meant for a control, and the joystick must drag the same
             // object the holder names.
             auto& p = *n.GetComponent<BattleViewComponents>();
             return std::vector<bool>{Set(p.atkBtn),
                                      Set(p.defBtn),
                                      Set(p.backBtn),
                                      Set(p.defBtnTips),
                                      Set(p.atkBtnTips),
                                      Set(p.PointTips),
                                      Set(p.LevelTips),
                                      Set(p.joystickVisual),
                                      Set(p.dragUI),
                                      Set(p.moveBtn),
                                      Set(p.JoystickPrompt),
                                      Set(p.battleUISlider),
                                      Set(p.playerAttackCharge),
                                      Set(p.playerAttackChargeProgress),
                                      Set(p.bloodyImg),
                                      p.battleUISlider->Health() != nullptr,
                                      p.battleUISlider->Skill() != nullptr,
                                      p.battleUISlider->Sleep() != nullptr,
                                      p.battleUISlider->Group() != nullptr,
                                      !p.bloodyImg->RaycastTarget(),
                                      p.joystickVisual->DragUI() == p.dragUI.Get()};
         }},
        {"SettlementView",
         [](engine::Node& n) {
             // The winning and the losing outcome share this one template, so the panels, buttons
             // and animators of both must resolve in the same copy.
             auto& p = *n.GetComponent<SettlementViewComponents>();
             return std::vector<bool>{Set(p.winPanel),     Set(p.losePanel), Set(p.NextBtn),
                                      Set(p.ReturnBtn),    Set(p.RetryBtn),  Set(p.winAnimator),
                                      Set(p.loseAnimator), Set(p.coinItem),  Set(p.getCoinText)};
         }},
        {"SwordView",
         [](engine::Node& n) {
             auto& p = *n.GetComponent<SwordViewComponents>();
             return std::vector<bool>{Set(p.bg),           Set(p.closeBtn),   Set(p.content),   Set(p.swordNameText),
                                      Set(p.skillContent), Set(p.swordImage), Set(p.skillIcon), Set(p.skillGroup)};
         }},
        {"PrivacyView",
         [](engine::Node& n) {
             auto& p = *n.GetComponent<PrivacyViewComponents>();
             return std::vector<bool>{Set(p.serviceLink), Set(p.prevacyLink), Set(p.okBtn)};
         }},
        {"TipView",
         [](engine::Node& n) {
             // The last entry looks for a CanvasGroup on the tip image's own node. The holder has
             // no reference to it, so losing it from the template would show up nowhere else in
             // this list.
             auto& p = *n.GetComponent<TipViewComponents>();
             return std::vector<bool>{Set(p.tipTrans),
                                      Set(p.startTrans),
                                      Set(p.endTrans),
                                      Set(p.closeBtn),
                                      Set(p.tipText),
                                      Set(p.tipImg),
                                      p.tipImg->GetNode().GetComponent<engine::CanvasGroup>() != nullptr};
         }},
        {"LoadingView",
         [](engine::Node& n) {
             auto& p = *n.GetComponent<LoadingViewComponents>();
             return std::vector<bool>{Set(p.progresText), Set(p.mainImg), Set(p.progresSlider), Set(p.bgScaler)};
         }},
        {"GrowingView",
         [](engine::Node& n) { return std::vector<bool>{Set(n.GetComponent<GrowingViewComponents>()->Board)}; }},
        {"GuideView",
         [](engine::Node& n) {
             // The controller has to be a direct child of the view's root, since the number of
             // levels up to the canvas depends on it. Its node also needs an Image that carries a
             // material.
             auto& p = *n.GetComponent<GuideViewComponents>();
             return std::vector<bool>{Set(p.rectGuidanceController), Set(p.btn), Set(p.empty), Set(p.slideFingerGroup),
                                      Set(p.slideFinger), Set(p.sfStartPos), Set(p.sfEndPos),
                                      // The overlay's canvas is three levels up once the view is in a layer.
                                      p.rectGuidanceController->GetNode().Parent() == &n,
                                      p.rectGuidanceController->Btn() != nullptr,
                                      p.rectGuidanceController->GetNode().GetComponent<engine::Image>()->HasMaterial()};
         }},
    };
    // A template that can't be copied ends the test at once, while a missing part only marks a
    // failure, so one run lists all the missing parts of the views it reaches.
    for (const auto& [name, check] : views) {
        engine::Node* copy = Copy(name);
        ASSERT_NE(copy, nullptr) << name;
        const std::vector<bool> parts = check(*copy);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i]) << name << " check " << i;
        }
    }
}

// Compares each card template with its row in the shape table: the number and order of the cells,
// their places, their sprite and the card's own hit area. Changing a shape therefore means
// changing both the table and the template.
TEST_F(ViewTemplates, EachCardDrawsItsBlocksShapeAboutItsPivotWithTheAnchorAtOriginOffset) {
    // The shipped shapes (not the small test tables): content/tables/tbblockshape.tsv.
    std::ifstream tsv(test::SourcePath("content/tables/tbblockshape.tsv"));
    std::string line;
    int cards = 0;
    while (std::getline(tsv, line)) {
        // Passes over blank lines, comments and the header row. Calling rfind with position 0 only
        // tries the very start of the line, so it works as a "starts with" test.
        if (line.empty() || line[0] == '#' || line.rfind("Id", 0) == 0) {
            continue;
        }
        // The id is the text before the first tab, and the cells follow it as x,y pairs split by
        // bars. A line "3", tab, "0,0|1,0" would give id 3 with the cells (0,0) and (1,0).
        const std::string id = line.substr(0, line.find('\t'));
        std::vector<glm::vec2> cells;
        std::stringstream items(line.substr(line.find('\t') + 1));
        for (std::string item; std::getline(items, item, '|');) {
            const auto comma = item.find(',');
            // The numbers count cells, not canvas units. stof reads the leading number and ignores
            // what follows it, but throws if there is no number at all.
            cells.emplace_back(std::stof(item.substr(0, comma)), std::stof(item.substr(comma + 1)));
        }
        engine::Node* card = Copy("Block" + id);
        ASSERT_NE(card, nullptr);
        const BlockView* view = card->GetComponent<BlockView>();
        ASSERT_NE(view, nullptr);
        // One child per cell, and this has to hold before the loop below, which uses the same
        // index for the table's cells and the card's children. Child order therefore matters:
        // child 0 must be the first cell in the row.
        ASSERT_EQ(card->ChildCount(), cells.size()) << id;
        EXPECT_EQ(view->originBlock.Get(), card->Child(0)) << "the anchor is the first cell";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Child positions are measured from the card's pivot, and adding OriginOffset moves
            // the measure to the anchor cell. A cell is 100 units wide, so with an offset of (50,
            // 0) the cell (0,0) must sit at (-50, 0) and the cell (1,0) at (50, 0). The comparison
            // is exact, with no tolerance.
            const glm::vec3 local = card->Child(i)->LocalPosition();
            // A cell's place on the board, from the anchor cell's centre.
            const glm::vec2 fromAnchor = glm::vec2(local) + glm::vec2(view->OriginOffset);
            EXPECT_EQ(fromAnchor, cells[i] * 100.0f) << "Block" << id << " cell " << i;
            EXPECT_EQ(card->Child(i)->GetComponent<engine::Image>()->Sprite(), "Cell_" + id);
        }
        EXPECT_TRUE(card->GetComponent<engine::Image>()->RaycastTarget()) << "the card takes the pointer";
        ++cards;
    }
    // Also catches a table that could not be opened or has lost rows: the loop would then run too
    // few times, or not at all, and pass without checking anything.
    EXPECT_EQ(cards, 9);
}

// Gathers the names that have no file before judging, so the whole bundle is searched in one run.
// The set keeps a name once even if several templates use it.
TEST_F(ViewTemplates, EveryPictureTheTemplatesNameIsASpriteOfTheBundle) {
    std::set<std::string> missing;
    // Held in a std::function because the lambda has to call itself by name. It goes through the
    // raw JSON at any depth, so children nested inside children are covered without building a
    // node.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            // Only objects of type Image count here. The empty default lets objects without a type
            // pass through to the steps below.
            if (j.value("type", "") == "Image" && j.contains("sprite")) {
                const std::string sprite = j["sprite"].get<std::string>();
                if (!fs::exists(test::SourcePath("assets/sprites") / (sprite + ".png"))) {
                    missing.insert(sprite);
                }
            }
            // These sprites are listed by name in an array rather than on an Image, so the test
            // above would miss them.
            if (j.contains("blockSprite")) {
                for (const auto& s : j["blockSprite"]) {
                    if (!fs::exists(test::SourcePath("assets/sprites") / (s.get<std::string>() + ".png"))) {
                        missing.insert(s.get<std::string>());
                    }
                }
            }
            // The search goes on below an object that has already matched, since it may hold more.
            // Plain values are neither object nor array, and that ends the recursion.
            for (const auto& [key, value] : j.items()) {
                walk(value);
            }
        } else if (j.is_array()) {
            for (const auto& value : j) {
                walk(value);
            }
        }
    };
    for (const char* name : {"LoadingView", "MainView", "BattleView", "SettlementView", "GrowingView", "TipView",
                             "SwordView", "GuideView", "PrivacyView", "Block", "Block1", "Block5", "Block9"}) {
        walk(nlohmann::json::parse(*ServeAsset(name, "template")));
    }
    // The sword and skill pictures the sword table names.
    std::ifstream manifest(test::SourcePath("content/assets.tsv"));
    // The prefix "sprite" plus its tab is seven characters, so substr(7) leaves the bare name: a
    // row for Cell_1 yields "Cell_1". Rows of other kinds are passed over.
    for (std::string line; std::getline(manifest, line);) {
        if (line.rfind("sprite\t", 0) == 0 &&
            !fs::exists(test::SourcePath("assets/sprites") / (line.substr(7) + ".png"))) {
            missing.insert(line.substr(7));
        }
    }
    // The message is only evaluated when the expectation fails, so begin() is read only when the
    // set holds something. It shows the first missing name in sorted order.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

} // namespace
} // namespace bb
