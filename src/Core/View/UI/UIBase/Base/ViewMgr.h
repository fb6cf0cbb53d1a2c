#pragma once

#include "Core/Share/Tools/Singleton.h"
#include "Core/View/UI/UIBase/Base/UIResPoolMgr.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Core/View/UI/UIBase/Base/ViewLayerType.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/RectTransform.h"

#include <memory>
#include <vector>

namespace engine {
class Canvas;
}

namespace bb {

// The root of the interface: the canvas "UIRoot/Canvas" under the entry
// object, its four layer roots, the installed views (installed once, in a
// fixed order) and the shown ones (in the order they were opened). The game
// view manager drives it: Init at start-up, Update each rendered frame,
// LateUpdate each fixed step, Release at quit.
class ViewMgr : public Singleton<ViewMgr> {
public:
    // False, with nothing set up, when the entry object has no "UIRoot".
    bool Init();
    // Constructs and installs the nine views in their fixed order.
    void InstanceViews();
    void Update();
    void LateUpdate();
    // Closes every shown view, uninstalls every view and releases the waiting ones.
    void Release();

    void AddView(ViewBase* view);
    void RemoveView(ViewBase* view);
    void CloseAllView();

    engine::RectTransform* GetLayerRoot(ViewLayerType layer) const;
    engine::Node* UiCamera() const { return uiCamera.Get(); }
    UIResPoolMgr* GetUIResPoolMgr() const { return uiResPoolMgr.get(); }
    // The interface canvas (the board, the joystick and the drags measure in
    // it), or null before Init.
    engine::Canvas* UiCanvas() const;
    engine::RectTransform* UiRoot() const { return uiRoot.Get(); }

    const std::vector<std::unique_ptr<ViewBase>>& AllViews() const { return allViews; }
    const std::vector<ViewBase*>& OnShowViews() const { return onShowViews; }
    // The installed view of that class, or null.
    template <class T>
    T* Find() const {
        for (const auto& view : allViews) {
            if (T* found = dynamic_cast<T*>(view.get())) {
                return found;
            }
        }
        return nullptr;
    }

private:
    template <class T>
    void Install(const char* className);

    engine::Ref<engine::RectTransform> uiRoot;
    engine::Ref<engine::Node> uiCamera;
    engine::Ref<engine::RectTransform> lowLayerRoot;
    engine::Ref<engine::RectTransform> midLayerRoot;
    engine::Ref<engine::RectTransform> highLayerRoot;
    engine::Ref<engine::RectTransform> debugLayerRoot;
    std::vector<std::unique_ptr<ViewBase>> allViews;
    std::vector<ViewBase*> onShowViews;
    std::unique_ptr<UIResPoolMgr> uiResPoolMgr;
};

} // namespace bb
