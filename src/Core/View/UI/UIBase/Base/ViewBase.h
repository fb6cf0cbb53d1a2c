#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewLayerType.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace bb {

// One screen of the game. A view is installed once and listens on the bus for
// its open and close events. It moves between three states:
//   Released  no scene copy (at install, and after each release);
//   Shown     opened by its open event: a copy from the template pool, bound
//             once, active and last among its layer's views;
//   Waiting   closed by its close event: the copy hidden; an open event within
//             the stay time shows it again unchanged, else the release tick
//             gives it back to the pool (OnReleaseViewsMgr).
// A view whose template is missing, or has no ViewComponents, is not opened:
// the error is logged, a copy taken is given back, and it stays Released.
class ViewBase {
public:
    ViewBase() = default;
    virtual ~ViewBase() = default;
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    virtual void OnInstall() = 0;
    virtual void OnUnInstall() = 0;
    virtual void BindComponents() = 0;
    virtual void UnbindComponents() = 0;
    virtual void OnOpen(CoreEvent& /*coreEvent*/) {}
    virtual void OnClose(CoreEvent& /*coreEvent*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnRelease() = 0;
    virtual void OnReciveEvent(CoreEvent& coreEvent) = 0;

    // Bus handlers: the open event, the close event, and the others (passed
    // on to OnReciveEvent only while shown).
    void Create(CoreEvent& coreEvent);
    void Close(CoreEvent& coreEvent);
    void OnEvent(CoreEvent& coreEvent);
    // Back to Released: unbinds and gives the copy and the pools it used back.
    void Release();

    void SetActive(bool value);
    static void SetActive(engine::Node* obj, bool value);

    // A copy from the pool of `res` (remembered in pools), or null.
    engine::Node* GetObjInPool(const std::string& res);
    void ReturnObjToPool(engine::Node* obj, const std::string& res);
    void AddPool(const std::string& res);
    void DestroyPool(const std::string& res);
    void ReleasePools();

    void SetInstanceData(const std::string& res);
    const std::string& GetTemplatePath() const { return templatePath; }
    engine::RectTransform* GetRect() const;
    bool IsOnShow() const { return isOnShow; }
    bool IsUpdateEnable() const { return isUpdateEnable; }
    bool IsLateUpdateEnable() const { return isLateUpdateEnable; }
    bool IsOnRelease() const { return isOnRelease; }
    const std::vector<std::string>& Pools() const { return pools; }
    // The current copy's component holder, or null.
    ViewComponents* GetViewComponents() const { return viewComponents.Get(); }

    // Bus handlers bound to a view are skipped once it is gone.
    std::weak_ptr<const void> Lifetime() const { return life_.Watch(); }

    // A close request with nothing in it (the framework closing every view).
    static CoreEvent& NoEvent();

protected:
    engine::Ref<ViewComponents> viewComponents;
    ViewLayerType viewLayerType = ViewLayerType::Low;
    std::string templatePath;
    bool isOnShow = false;
    bool isUpdateEnable = false;
    bool isLateUpdateEnable = false;
    bool isOnRelease = false;
    std::vector<std::string> pools;

private:
    // Takes the copy's component holder and fits the copy into its layer;
    // false (logged) when the copy cannot be used.
    bool InitResource(engine::Node* obj);

    ::bb::Lifetime life_;
};

} // namespace bb
