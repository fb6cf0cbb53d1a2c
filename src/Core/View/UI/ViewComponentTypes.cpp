/*
 * Fills the component registry with the interface's component classes, each under a text name.
 * There is a single function and it keeps no state of its own; all results land in the registry.
 * Every class needs its full definition for the Register template, which is why the headers of all
 * these components are included here.
 */
#include "Core/View/UI/ViewComponentTypes.h"

#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/Guide/CircleGuidanceController.h"
#include "Core/View/Guide/RectGuidanceController.h"
#include "Core/View/Level/TimePoint.h"
#include "Core/View/Tools/LookatCamera.h"
#include "Core/View/UI/BattleView/BattleUISlider.h"
#include "Core/View/UI/BattleView/BattleViewComponents.h"
#include "Core/View/UI/BattleView/MoveButtonManger.h"
#include "Core/View/UI/Common/BGScaler.h"
#include "Core/View/UI/Common/FpsItem.h"
#include "Core/View/UI/Common/UIAdapt.h"
#include "Core/View/UI/Common/UICommonButton.h"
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
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Core/View/UI/UIBase/Common/LayoutGroupChildFitter.h"
#include "Engine/Assets/ComponentRegistry.h"

namespace bb {

// Has to run before a template or scene that names one of these components is loaded. A new
// component needs its header above and its own line here.
void RegisterViewComponentTypes() {
    using engine::ComponentRegistry;
    // These nine holders correspond one to one to the views that ViewMgr installs.
    ComponentRegistry::Register<MainViewComponents>("MainViewComponents");
    ComponentRegistry::Register<BattleViewComponents>("BattleViewComponents");
    ComponentRegistry::Register<SettlementViewComponents>("SettlementViewComponents");
    ComponentRegistry::Register<SwordViewComponents>("SwordViewComponents");
    ComponentRegistry::Register<PrivacyViewComponents>("PrivacyViewComponents");
    ComponentRegistry::Register<TipViewComponents>("TipViewComponents");
    ComponentRegistry::Register<LoadingViewComponents>("LoadingViewComponents");
    ComponentRegistry::Register<GrowingViewComponents>("GrowingViewComponents");
    ComponentRegistry::Register<GuideViewComponents>("GuideViewComponents");
    // ClickListener::Get also adds this component from code. When a template already carries one,
    // Get finds it and only applies its settings.
    ComponentRegistry::Register<ClickListener>("ClickListener");
    // CoinItem and LayoutGroupChildFitter override Read, so their references and settings come
    // from the fields a template gives under these names.
    ComponentRegistry::Register<CoinItem>("CoinItem");
    ComponentRegistry::Register<LayoutGroupChildFitter>("LayoutGroupChildFitter");
    ComponentRegistry::Register<AtkShowAnim>("AtkShowAnim");
    ComponentRegistry::Register<BlockView>("BlockView");
    ComponentRegistry::Register<BattleUISlider>("BattleUISlider");
    // The name is plain text that the compiler does not tie to the class. Renaming the class
    // leaves it unchanged, and editing it cuts off templates that use this spelling.
    ComponentRegistry::Register<MoveButtonManger>("MoveButtonManger");
    // The class and its registered name are spelled MoveComponent, unlike the header,
    // MoveComponet.h.
    ComponentRegistry::Register<MoveComponent>("MoveComponent");
    ComponentRegistry::Register<RectGuidanceController>("RectGuidanceController");
    ComponentRegistry::Register<CircleGuidanceController>("CircleGuidanceController");
    ComponentRegistry::Register<FpsItem>("FpsItem");
    ComponentRegistry::Register<UIAdapt>("UIAdapt");
    ComponentRegistry::Register<BGScaler>("BGScaler");
    ComponentRegistry::Register<UICommonButton>("UICommonButton");
    ComponentRegistry::Register<LookatCamera>("LookatCamera");
    ComponentRegistry::Register<TimePoint>("TimePoint");
}

} // namespace bb
