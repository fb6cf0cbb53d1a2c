#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace bb {

class BattleUISlider;
class MoveComponent;

// The parts of the "BattleView" template (template fields of the same names,
// each a path).
class BattleViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> atkBtn;
    engine::Ref<engine::Node> defBtn;
    engine::Ref<engine::Node> backBtn;
    engine::Ref<engine::Node> defBtnTips;
    engine::Ref<engine::Node> atkBtnTips;
    // An animated tap prompt while the hero is frozen.
    engine::Ref<engine::Node> PointTips;
    engine::Ref<engine::Label> LevelTips;
    engine::Ref<MoveComponent> joystickVisual;
    engine::Ref<engine::Node> dragUI;
    engine::Ref<engine::Node> moveBtn;
    engine::Ref<engine::Node> JoystickPrompt;
    engine::Ref<BattleUISlider> battleUISlider;
    engine::Ref<engine::Node> playerAttackCharge;
    engine::Ref<engine::Image> playerAttackChargeProgress;
    engine::Ref<engine::Image> bloodyImg;
};

} // namespace bb
