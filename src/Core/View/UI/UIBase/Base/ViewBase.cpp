/*
 * Drives a screen through opening, hiding and release, with the subclass hooks called at fixed
 * points. Create takes a copy from the pool, or reuses the one still waiting, and then calls
 * OnOpen; Close calls OnClose and hands the view to OnReleaseViewsMgr, which later calls Release.
 * The flags isOnShow and isOnRelease decide which path an event takes, so a second open or close
 * in a row does not run the hooks again. Pools are held from the first copy taken until Release.
 */
#include "Core/View/UI/UIBase/Base/ViewBase.h"

#include "Core/Share/EventMgr/EEventType.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"
#include "Core/View/UI/UIBase/Base/UIResPoolMgr.h"
#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/App/Screenshots.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>

namespace bb {

CoreEvent& ViewBase::NoEvent() {
    // One shared object, created on first use and not destroyed at exit; it is reset on each call,
    // so a caller should not keep the reference.
    static CoreEvent* none = new CoreEvent();
    none->Reset();
    return *none;
}

void ViewBase::Create(CoreEvent& coreEvent) {
    // Set before the check below, so an open event for a view already shown also updates it.
    FirebaseManager::Instance().curUI = std::string(EEventTypeName(coreEvent.type));
    if (isOnShow) {
        return;
    }
    if (isOnRelease) {
        // The waiting copy is still bound, so InitResource is skipped; leaving the list keeps the
        // release tick from taking the copy while it is shown.
        OnReleaseViewsMgr::Instance().Delete(this);
    } else if (!InitResource(GetObjInPool(templatePath))) {
        return;
    }
    ViewMgr::Instance().AddView(this);
    SetActive(true);
    if (ViewComponents* components = viewComponents.Get()) {
        components->GetNode().SetAsLastSibling();
    }
    // Runs while the view does not count as shown yet, so what it raises
    // here does not come back to its own OnReciveEvent.
    OnOpen(coreEvent);
    isOnRelease = false;
    isOnShow = true;
    engine::Screenshots::Request(templatePath);
}

bool ViewBase::InitResource(engine::Node* obj) {
    if (obj == nullptr) {
        engine::Log::Error("加载不到此view的资源!!");
        return false;
    }
    ViewComponents* components = obj->GetComponent<ViewComponents>();
    if (components == nullptr) {
        engine::Log::Error("此view的RectFrame没有挂载ViewComponents组件！！");
        ReturnObjToPool(obj, templatePath);
        return false;
    }
    viewComponents = engine::Ref<ViewComponents>(components);
    if (engine::RectTransform* rect = components->Rect()) {
        engine::RectTransform* layer = ViewMgr::Instance().GetLayerRoot(viewLayerType);
        rect->SetParent(layer != nullptr ? &layer->GetNode() : nullptr, false);
        rect->GetNode().SetLocalScale(glm::vec3(1.0f));
        // Anchors at the parent's corners with zero offsets stretch the copy over its whole layer,
        // whatever size it had before.
        rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        rect->SetOffsetMin(glm::vec2(0.0f));
        rect->SetOffsetMax(glm::vec2(0.0f));
    }
    // Comes after viewComponents is set, because the overrides read their typed parts from it.
    BindComponents();
    return true;
}

void ViewBase::Close(CoreEvent& coreEvent) {
    if (!isOnShow) {
        return;
    }
    // Runs while the copy is still active and the view still counts as shown; Recycle then hides
    // the copy and starts its wait.
    OnClose(coreEvent);
    ViewMgr::Instance().RemoveView(this);
    OnReleaseViewsMgr::Instance().Recycle(this);
    isOnRelease = true;
    isOnShow = false;
    engine::Screenshots::Request(templatePath + " closed");
}

void ViewBase::OnEvent(CoreEvent& coreEvent) {
    if (isOnShow) {
        OnReciveEvent(coreEvent);
    }
}

void ViewBase::Release() {
    // The order matters: unbinding still needs the copy's parts, the copy's node is reached
    // through viewComponents, and the copy has to be back before its pool may be destroyed.
    UnbindComponents();
    OnRelease();
    if (ViewComponents* components = viewComponents.Get()) {
        ReturnObjToPool(&components->GetNode(), templatePath);
    }
    viewComponents = nullptr;
    isOnRelease = false;
    ReleasePools();
}

void ViewBase::SetActive(bool value) {
    if (ViewComponents* components = viewComponents.Get()) {
        components->GetNode().SetActive(value);
    }
}

void ViewBase::SetActive(engine::Node* obj, bool value) {
    Utils::SetActive(obj, value);
}

engine::Node* ViewBase::GetObjInPool(const std::string& res) {
    // The hold is taken before the copy, so another view letting go cannot destroy the pool while
    // this one uses it.
    AddPool(res);
    UIResPoolMgr* pool = ViewMgr::Instance().GetUIResPoolMgr();
    return pool != nullptr ? pool->GetObjInPool(res) : nullptr;
}

void ViewBase::ReturnObjToPool(engine::Node* obj, const std::string& res) {
    if (UIResPoolMgr* pool = ViewMgr::Instance().GetUIResPoolMgr()) {
        pool->ReturnObjToPool(obj, res);
    }
}

void ViewBase::AddPool(const std::string& res) {
    // One hold per path however many copies are taken: three copies of one template add a single
    // hold, matching the single release in ReleasePools.
    if (std::find(pools.begin(), pools.end(), res) == pools.end()) {
        pools.push_back(res);
        if (UIResPoolMgr* pool = ViewMgr::Instance().GetUIResPoolMgr()) {
            pool->HoldPool(res);
        }
    }
}

// Leaves res in pools, since ReleasePools calls this while looping over that list and clears it
// afterwards.
void ViewBase::DestroyPool(const std::string& res) {
    if (UIResPoolMgr* pool = ViewMgr::Instance().GetUIResPoolMgr()) {
        pool->ReleasePool(res);
    }
}

void ViewBase::ReleasePools() {
    for (const std::string& res : pools) {
        DestroyPool(res);
    }
    pools.clear();
}

void ViewBase::SetInstanceData(const std::string& res) {
    // Set before OnInstall, because Create needs the path as soon as an open event can arrive.
    templatePath = res;
    OnInstall();
}

// Null while the view has no copy.
engine::RectTransform* ViewBase::GetRect() const {
    ViewComponents* components = viewComponents.Get();
    return components != nullptr ? components->Rect() : nullptr;
}

} // namespace bb
