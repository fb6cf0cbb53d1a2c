/*
 * Maps event ids to their member names through one constant table. EEventTypeName scans the table
 * for a single id, and EEventTypeEntries exposes the whole table to callers that want to list it.
 * Both read the same rows, so a member without a row has no name and is missing from the listing
 * too. The table is built at compile time and never changes, so neither function needs any set-up
 * or locking.
 */
#include "Core/Share/EventMgr/EEventType.h"

#include <iterator>

namespace bb {
namespace {

// Rows follow the declaration order of the enum, which is not numeric order: ChangeProValue
// (40010) stands before OpenMainUI (40004), and SetBloodyImgAlpha (40054) comes after
// CloseGuideView (40061). A binary search over the ids would therefore fail. The order also
// decides which name the shared id 40010 gets, so ChangeProValue has to stay ahead of
// ShowDefBtnTips. Nothing ties the rows to the enum at compile time: a new member builds without a
// row, and the gap shows only as an empty name.
constexpr EEventTypeEntry kEntries[] = {
    {EEventType::None, "None"},
    {EEventType::VibratePop, "VibratePop"},
    {EEventType::PlaySound, "PlaySound"},
    {EEventType::OnCoinAdd, "OnCoinAdd"},
    {EEventType::OnCoinDecrease, "OnCoinDecrease"},
    {EEventType::TriggerGuide, "TriggerGuide"},
    {EEventType::Settlement, "Settlement"},
    {EEventType::UnitHeal, "UnitHeal"},
    {EEventType::UnitWalk, "UnitWalk"},
    {EEventType::UnitRun, "UnitRun"},
    {EEventType::UnitStopMove, "UnitStopMove"},
    {EEventType::UnitUpdateMoveTarget, "UnitUpdateMoveTarget"},
    {EEventType::UnitAttack, "UnitAttack"},
    {EEventType::UnitDie, "UnitDie"},
    {EEventType::UnitIdle, "UnitIdle"},
    {EEventType::UnitAttacked, "UnitAttacked"},
    {EEventType::AddAgentView, "AddAgentView"},
    {EEventType::RemoveAgentView, "RemoveAgentView"},
    {EEventType::PlayerBeginPursue, "PlayerBeginPursue"},
    {EEventType::PlayerEndPursue, "PlayerEndPursue"},
    {EEventType::InputAttack, "InputAttack"},
    {EEventType::PointerDownDefence, "PointerDownDefence"},
    {EEventType::PointerUPDefence, "PointerUPDefence"},
    {EEventType::UnitRotate, "UnitRotate"},
    {EEventType::UnitDefence, "UnitDefence"},
    {EEventType::PlayMoveAnim, "PlayMoveAnim"},
    {EEventType::CameraSwitch, "CameraSwitch"},
    {EEventType::UnitAttackProgress, "UnitAttackProgress"},
    {EEventType::UnitBehead, "UnitBehead"},
    {EEventType::ExitDefence, "ExitDefence"},
    {EEventType::UnitBlockAttack, "UnitBlockAttack"},
    {EEventType::UnitFreeze, "UnitFreeze"},
    {EEventType::UnUnitFreeze, "UnUnitFreeze"},
    {EEventType::ProjectileRock, "ProjectileRock"},
    {EEventType::BeforeAttacked, "BeforeAttacked"},
    {EEventType::CreateMeteor, "CreateMeteor"},
    {EEventType::RemoveMeteor, "RemoveMeteor"},
    {EEventType::UpdateMeteor, "UpdateMeteor"},
    {EEventType::CreateMeteorAim, "CreateMeteorAim"},
    {EEventType::PlayAtkEffect, "PlayAtkEffect"},
    {EEventType::ShootLaser, "ShootLaser"},
    {EEventType::StopLaser, "StopLaser"},
    {EEventType::PlayerBeginControlMove, "PlayerBeginControlMove"},
    {EEventType::PlayerEndControlMove, "PlayerEndControlMove"},
    {EEventType::PlayerControlMoving, "PlayerControlMoving"},
    {EEventType::UnitSkillProgress, "UnitSkillProgress"},
    {EEventType::UnitSleepProgress, "UnitSleepProgress"},
    {EEventType::OnClickFreeze, "OnClickFreeze"},
    {EEventType::SetBossVCamera, "SetBossVCamera"},
    {EEventType::CreateKillCoin, "CreateKillCoin"},
    {EEventType::ReleaseKillCoin, "ReleaseKillCoin"},
    {EEventType::PlayerSkillAttackEffect, "PlayerSkillAttackEffect"},
    {EEventType::UnloadBlock, "UnloadBlock"},
    {EEventType::RemoveBlock, "RemoveBlock"},
    {EEventType::UpdateBoard, "UpdateBoard"},
    {EEventType::SetTransport, "SetTransport"},
    {EEventType::loadBlock, "loadBlock"},
    {EEventType::StopMeteor, "StopMeteor"},
    {EEventType::PlayAtkTips, "PlayAtkTips"},
    {EEventType::StopAtkTips, "StopAtkTips"},
    {EEventType::PlayerDie, "PlayerDie"},
    {EEventType::DefCountDown, "DefCountDown"},
    {EEventType::OpenLoadingView, "OpenLoadingView"},
    {EEventType::CloseLoadingView, "CloseLoadingView"},
    {EEventType::ChangeProValue, "ChangeProValue"},
    {EEventType::OpenMainUI, "OpenMainUI"},
    {EEventType::CloseMainUI, "CloseMainUI"},
    {EEventType::OpenSettlementView, "OpenSettlementView"},
    {EEventType::CloseSettlementView, "CloseSettlementView"},
    {EEventType::OpenBattleView, "OpenBattleView"},
    {EEventType::CloseBattleView, "CloseBattleView"},
    {EEventType::ShowDefBtnTips, "ShowDefBtnTips"},
    {EEventType::HideDefBtnTips, "HideDefBtnTips"},
    {EEventType::OpenBattleBtn, "OpenBattleBtn"},
    {EEventType::CloseBattleBtn, "CloseBattleBtn"},
    {EEventType::InitUISlider, "InitUISlider"},
    {EEventType::ShowUISlider, "ShowUISlider"},
    {EEventType::RefreshHealthSlider, "RefreshHealthSlider"},
    {EEventType::RefreshSkillSlider, "RefreshSkillSlider"},
    {EEventType::RefreshSleepSlider, "RefreshSleepSlider"},
    {EEventType::HideUISlider, "HideUISlider"},
    {EEventType::OpenPrevacyView, "OpenPrevacyView"},
    {EEventType::ClosePrevacyView, "ClosePrevacyView"},
    {EEventType::CloseJoystickPrompt, "CloseJoystickPrompt"},
    {EEventType::OpenGrowingView, "OpenGrowingView"},
    {EEventType::CloseGrowingView, "CloseGrowingView"},
    {EEventType::OpenTipView, "OpenTipView"},
    {EEventType::CloseTipView, "CloseTipView"},
    {EEventType::SetPlayerAttackChargeProgress, "SetPlayerAttackChargeProgress"},
    {EEventType::OpenPlayerAttackCharge, "OpenPlayerAttackCharge"},
    {EEventType::ClosePlayerAttackCharge, "ClosePlayerAttackCharge"},
    {EEventType::OpenSwordView, "OpenSwordView"},
    {EEventType::CloseSwordView, "CloseSwordView"},
    {EEventType::ShowAtkBtnTips, "ShowAtkBtnTips"},
    {EEventType::HideAtkBtnTips, "HideAtkBtnTips"},
    {EEventType::OpenGuideView, "OpenGuideView"},
    {EEventType::CloseGuideView, "CloseGuideView"},
    {EEventType::SetBloodyImgAlpha, "SetBloodyImgAlpha"},
};

} // namespace

// Walks the rows from the top and stops at the first equal id, so the cost grows with the table.
// Id 40005 gives "CloseMainUI", while 40020, which no member uses, falls through to the end. The
// returned view points at a string literal and stays valid for the whole run of the program.
std::string_view EEventTypeName(EEventType type) {
    for (const EEventTypeEntry& entry : kEntries) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    // This view has a null data pointer as well as zero length, so callers should test empty() and
    // not hand data() to a function that expects a C string. EEventType::None does not end here:
    // it has a row and returns "None".
    return {};
}

// Overwrites count with the number of rows and returns the first one; valid indexes run from 0 to
// count - 1. The array is static, so the caller must not free it. Names are unique but ids are
// not: a map keyed by id meets 40010 twice and has to choose which name to keep.
const EEventTypeEntry* EEventTypeEntries(int& count) {
    count = static_cast<int>(std::size(kEntries));
    return kEntries;
}

} // namespace bb
