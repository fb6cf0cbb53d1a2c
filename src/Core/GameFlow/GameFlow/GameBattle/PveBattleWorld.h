#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleWorldBase.h"

#include <functional>
#include <string>
#include <vector>

namespace bb {

// The level battle. Its loading step computes this battle's sword from the
// board, starts the battle music, makes the boss camera and the battle's
// presentation (unit views first, so that they hear every unit announced
// after them), then the battle itself with the hero and wave 1, begins it and
// opens the battle display.
class PveBattleWorld : public BattleWorldBase {
public:
    static constexpr const char* kBattleMusic = "Bg_IslandChallenge_Level";
    static constexpr float kBattleMusicVolume = 0.3f;

    struct Step {
        std::string name;
        std::function<void()> run;
    };

    bool OnEnter(const std::shared_ptr<BattleStartParams>& startParams) override;
    // The loading step, step by step; a step that throws ends it there, and
    // the failure names the step.
    void OnLoadingEnd();
    std::vector<Step> LoadingSteps();

    void BeginBattle() override;
    void Update() override;
    void FixedUpdate() override;
    void Settlement(const BattleFieldData& battleFieldData) override;
    // Releases what the loading step made, also when it stopped part-way.
    void OnExit() override;

private:
    bool madeScene_ = false;
    bool joystickReady_ = false;
};

} // namespace bb
