#pragma once

#include <cstdint>
#include <string_view>

namespace bb {

// The ids of the event bus. Values are fixed: they are shared with the views,
// the analytics reports and the tutorial. ChangeProValue and ShowDefBtnTips
// share the id 40010, so every handler of either runs for both.
enum class EEventType : int32_t {
    None = 0,
    VibratePop = 10000,
    PlaySound = 10001,
    OnCoinAdd = 10002,
    OnCoinDecrease = 10003,
    TriggerGuide = 15001,
    Settlement = 20001,
    UnitHeal = 20002,
    UnitWalk = 20003,
    UnitRun = 20004,
    UnitStopMove = 20005,
    UnitUpdateMoveTarget = 20006,
    UnitAttack = 20007,
    UnitDie = 20008,
    UnitIdle = 20009,
    UnitAttacked = 20010,
    AddAgentView = 20011,
    RemoveAgentView = 20012,
    PlayerBeginPursue = 20013,
    PlayerEndPursue = 20014,
    InputAttack = 20015,
    PointerDownDefence = 20016,
    PointerUPDefence = 20017,
    UnitRotate = 20018,
    UnitDefence = 20019,
    PlayMoveAnim = 20020,
    CameraSwitch = 20021,
    UnitAttackProgress = 20022,
    UnitBehead = 20023,
    ExitDefence = 20024,
    UnitBlockAttack = 20025,
    UnitFreeze = 20026,
    UnUnitFreeze = 20027,
    ProjectileRock = 20028,
    BeforeAttacked = 20029,
    CreateMeteor = 20030,
    RemoveMeteor = 20031,
    UpdateMeteor = 20032,
    CreateMeteorAim = 20033,
    PlayAtkEffect = 20034,
    ShootLaser = 20035,
    StopLaser = 20036,
    PlayerBeginControlMove = 20037,
    PlayerEndControlMove = 20038,
    PlayerControlMoving = 20039,
    UnitSkillProgress = 20040,
    UnitSleepProgress = 20041,
    OnClickFreeze = 20042,
    SetBossVCamera = 20043,
    CreateKillCoin = 20044,
    ReleaseKillCoin = 20045,
    PlayerSkillAttackEffect = 20046,
    UnloadBlock = 20047,
    RemoveBlock = 20048,
    UpdateBoard = 20049,
    SetTransport = 20050,
    loadBlock = 20051,
    StopMeteor = 20052,
    PlayAtkTips = 20053,
    StopAtkTips = 20054,
    PlayerDie = 20055,
    DefCountDown = 20056,
    OpenLoadingView = 40002,
    CloseLoadingView = 40003,
    ChangeProValue = 40010,
    OpenMainUI = 40004,
    CloseMainUI = 40005,
    OpenSettlementView = 40006,
    CloseSettlementView = 40007,
    OpenBattleView = 40008,
    CloseBattleView = 40009,
    ShowDefBtnTips = 40010,
    HideDefBtnTips = 40011,
    OpenBattleBtn = 40012,
    CloseBattleBtn = 40013,
    InitUISlider = 40014,
    ShowUISlider = 40015,
    RefreshHealthSlider = 40016,
    RefreshSkillSlider = 40017,
    RefreshSleepSlider = 40018,
    HideUISlider = 40019,
    OpenPrevacyView = 40031,
    ClosePrevacyView = 40032,
    CloseJoystickPrompt = 40033,
    OpenGrowingView = 40034,
    CloseGrowingView = 40035,
    OpenTipView = 40040,
    CloseTipView = 40041,
    SetPlayerAttackChargeProgress = 40036,
    OpenPlayerAttackCharge = 40037,
    ClosePlayerAttackCharge = 40038,
    OpenSwordView = 40050,
    CloseSwordView = 40051,
    ShowAtkBtnTips = 40052,
    HideAtkBtnTips = 40053,
    OpenGuideView = 40060,
    CloseGuideView = 40061,
    SetBloodyImgAlpha = 40054,
};

// The member name of an id, for logs and reports ("OpenMainUI"). For the shared
// id 40010 the first member, "ChangeProValue"; an unknown id gives "".
std::string_view EEventTypeName(EEventType type);

// Every member in declaration order (both names of 40010 included).
struct EEventTypeEntry {
    EEventType type;
    std::string_view name;
};
const EEventTypeEntry* EEventTypeEntries(int& count);

} // namespace bb
