/*
 * Finds the interface's canvas and layer nodes, builds the view objects and passes the update
 * calls on to the views being shown. allViews owns the views, while onShowViews holds plain
 * pointers to some of them and must not outlive it. Init comes first, because until then the roots
 * and the pool manager are null. The loops over shown views walk a copy, since opening or closing
 * a view changes the list under them.
 */
#include "Core/View/UI/UIBase/Base/ViewMgr.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/View/UI/BattleView/BattleView.h"
#include "Core/View/UI/GrowingView/GrowingView.h"
#include "Core/View/UI/GuideView/GuideView.h"
#include "Core/View/UI/LoadingView/LoadingView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Core/View/UI/PrivacyView/PrivacyView.h"
#include "Core/View/UI/SettlementView/SettlementView.h"
#include "Core/View/UI/SwordView/SwordView.h"
#include "Core/View/UI/TipView/TipView.h"
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/World/Camera.h"

#include <algorithm>

namespace bb {
namespace {

// Null both when the canvas has no such child and when that child has no rectangle, so
// GetLayerRoot can answer null for a valid layer.
engine::RectTransform* LayerUnder(engine::Node& canvas, const char* name) {
    engine::Node* node = canvas.FindChild(name);
    return node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

bool ViewMgr::Init() {
    GameEntry* entry = GameEntry::Instance();
    engine::Node* root = entry != nullptr ? entry->GetNode().FindChild("UIRoot") : nullptr;
    if (root == nullptr) {
        return false;
    }
    // From here on nothing makes Init fail: a missing camera or canvas only leaves the matching
    // references null, and the result is still true.
    engine::Camera* camera = CameraMgr::Instance().UICamera();
    uiCamera = camera != nullptr ? &camera->GetNode() : nullptr;
    engine::Node* canvasNode = root->FindChild("Canvas");
    uiRoot = canvasNode != nullptr ? canvasNode->GetComponent<engine::RectTransform>() : nullptr;
    if (canvasNode != nullptr) {
        if (auto* canvas = canvasNode->GetComponent<engine::Canvas>()) {
            canvas->SetMode(engine::Canvas::Mode::Camera);
        }
        lowLayerRoot = LayerUnder(*canvasNode, "LowLayer");
        midLayerRoot = LayerUnder(*canvasNode, "MidLayer");
        highLayerRoot = LayerUnder(*canvasNode, "HighLayer");
        debugLayerRoot = LayerUnder(*canvasNode, "DebugLayer");
    }
    allViews.clear();
    onShowViews.clear();
    // The pool manager is created after the views, so on a first Init GetUIResPoolMgr still
    // answers null while SetInstanceData runs.
    InstanceViews();
    OnReleaseViewsMgr::Instance().Init();
    uiResPoolMgr = std::make_unique<UIResPoolMgr>();
    return true;
}

template <class T>
void ViewMgr::Install(const char* className) {
    // The view joins the list only after it has its instance data, so Find cannot return a
    // half-prepared one.
    auto view = std::make_unique<T>();
    view->SetInstanceData(className);
    allViews.push_back(std::move(view));
}

void ViewMgr::InstanceViews() {
    Install<LoadingView>("LoadingView");
    Install<MainView>("MainView");
    Install<BattleView>("BattleView");
    Install<SettlementView>("SettlementView");
    Install<GrowingView>("GrowingView");
    Install<TipView>("TipView");
    Install<SwordView>("SwordView");
    Install<GuideView>("GuideView");
    Install<PrivacyView>("PrivacyView");
}

void ViewMgr::Update() {
    // Copied: a view's Update may open or close views.
    const std::vector<ViewBase*> shown = onShowViews;
    for (ViewBase* view : shown) {
        // IsOnShow is asked for each view in turn because an earlier Update in the same pass may
        // have closed it. A view opened during the pass is not in the copy and gets its first
        // Update in the next one.
        if (view != nullptr && view->IsUpdateEnable() && view->IsOnShow()) {
            view->Update();
        }
    }
}

void ViewMgr::LateUpdate() {
    const std::vector<ViewBase*> shown = onShowViews;
    for (ViewBase* view : shown) {
        if (view != nullptr && view->IsLateUpdateEnable() && view->IsOnShow()) {
            view->LateUpdate();
        }
    }
}

// A view that is already listed keeps its place, so adding it twice neither updates it twice per
// pass nor moves it in the order.
void ViewMgr::AddView(ViewBase* view) {
    if (view != nullptr && std::find(onShowViews.begin(), onShowViews.end(), view) == onShowViews.end()) {
        onShowViews.push_back(view);
    }
}

void ViewMgr::RemoveView(ViewBase* view) {
    auto it = std::find(onShowViews.begin(), onShowViews.end(), view);
    if (it != onShowViews.end()) {
        onShowViews.erase(it);
    }
}

void ViewMgr::CloseAllView() {
    // Each close removes its view from the list: walk a copy.
    const std::vector<ViewBase*> shown = onShowViews;
    for (ViewBase* view : shown) {
        view->Close(ViewBase::NoEvent());
    }
    // Leaves the list empty even if a Close did not take its view out.
    onShowViews.clear();
}

// The views are closed and uninstalled while the layer roots and the pool manager still exist;
// only then are those dropped. OnUnInstall runs for every installed view, shown or not. The view
// objects themselves stay in allViews until the next Init clears it.
void ViewMgr::Release() {
    CloseAllView();
    for (const auto& view : allViews) {
        view->OnUnInstall();
    }
    uiRoot = nullptr;
    lowLayerRoot = nullptr;
    midLayerRoot = nullptr;
    highLayerRoot = nullptr;
    debugLayerRoot = nullptr;
    OnReleaseViewsMgr::Instance().Release();
    uiResPoolMgr.reset();
}

engine::RectTransform* ViewMgr::GetLayerRoot(ViewLayerType layer) const {
    switch (layer) {
    case ViewLayerType::Low:
        return lowLayerRoot.Get();
    case ViewLayerType::Mid:
        return midLayerRoot.Get();
    case ViewLayerType::High:
        return highLayerRoot.Get();
    case ViewLayerType::Debug:
        return debugLayerRoot.Get();
    }
    // Reached only with a value outside the four enumerators, for example one cast from an
    // integer.
    return nullptr;
}

// The camera manager's canvas, which the start scene makes "UIRoot/Canvas";
// before the camera references are taken, that canvas itself.
engine::Canvas* ViewMgr::UiCanvas() const {
    if (engine::Canvas* canvas = CameraMgr::Instance().Canvas()) {
        return canvas;
    }
    engine::RectTransform* root = uiRoot.Get();
    return root != nullptr ? engine::Canvas::Of(root->GetNode()) : nullptr;
}

} // namespace bb
