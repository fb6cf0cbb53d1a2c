#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class RectTransform;
} // namespace engine

namespace bb {

class AtkShowAnim;
class CoinItem;

// The parts of the "MainView" template. Every field is a template field of
// the same name: a path to the part, or for blockSprite the list of the ten
// cell pictures (index typeId - 1 for block type typeId, index 9 the plain
// cell).
class MainViewComponents : public ViewComponents {
public:
    static constexpr std::size_t kPlainCell = 9;

    void Read(const engine::TemplateFields& fields) override;

    // The picture at `index` of blockSprite (typeId - 1 for a block type,
    // kPlainCell for the plain cell); empty when the template has none.
    const std::string& CellSprite(std::size_t index) const;

    engine::Ref<engine::Node> startBtn;
    engine::Ref<engine::RectTransform> board; // pivot at its centre
    engine::Ref<engine::RectTransform> blockPanel;
    engine::Ref<engine::Node> drawCardBtn;
    engine::Ref<CoinItem> coinItem;
    engine::Ref<engine::Label> drawPayText;
    engine::Ref<engine::Label> atkText;
    engine::Ref<AtkShowAnim> atkAnim;
    // Played where a block lands (its clip player, when it has one).
    engine::Ref<engine::Node> upEffect;
    std::vector<std::string> blockSprite;
    engine::Ref<engine::Node> slideGuideStartPos;
    engine::Ref<engine::Node> SlideGuideEndPos;
    engine::Ref<engine::Label> lvText;
    engine::Ref<engine::Node> bossIcon;
    engine::Ref<engine::Node> soldierIcon;
};

} // namespace bb
