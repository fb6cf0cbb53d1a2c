#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
class Label;
class Node;
} // namespace engine

namespace bb {

class CoinItem;

// The parts of the "SettlementView" template (template fields of the same
// names, each a path).
class SettlementViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> winPanel;
    engine::Ref<engine::Node> losePanel;
    engine::Ref<engine::Node> NextBtn;
    engine::Ref<engine::Node> ReturnBtn;
    engine::Ref<engine::Node> RetryBtn;
    engine::Ref<engine::Animator> winAnimator;
    engine::Ref<engine::Animator> loseAnimator;
    engine::Ref<CoinItem> coinItem;
    engine::Ref<engine::Label> getCoinText;
};

} // namespace bb
