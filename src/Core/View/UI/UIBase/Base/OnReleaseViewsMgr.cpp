/*
 * Holds closed views in a list with the second of their closing and releases those that have
 * waited long enough. A view enters through Recycle and leaves through Delete when it is opened
 * again, or through ReleaseTargetView when its time is up. The list stores plain pointers, so a
 * view must outlive its entry.
 */
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"

#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace bb {
namespace {

// Cuts the fraction off, so 12.9 becomes 12; a negative value becomes 0, since casting it to an
// unsigned type would be undefined.
uint64_t WholeSeconds(double seconds) {
    return seconds > 0.0 ? static_cast<uint64_t>(seconds) : 0;
}

} // namespace

void OnReleaseViewsMgr::Init() {
    // A repeated Init would otherwise leave two ticks running.
    tickSequence.Kill();
    tickSequence = engine::Sequence::Create();
    tickSequence.AppendInterval(TickSecond).AppendCallback([this] { ReleaseByTick(); }).SetLoops(-1);
}

void OnReleaseViewsMgr::Recycle(ViewBase* view) {
    if (view == nullptr) {
        return;
    }
    // Dropping an older entry first keeps at most one per view, which Delete relies on when it
    // erases just the first match.
    Delete(view);
    view->SetActive(false);
    onReleaseViews.emplace_back(view, WholeSeconds(GetUnixTimeStamp()));
}

void OnReleaseViewsMgr::Delete(ViewBase* view) {
    if (view == nullptr) {
        return;
    }
    auto it = std::find_if(onReleaseViews.begin(), onReleaseViews.end(),
                           [view](const auto& entry) { return entry.first == view; });
    if (it != onReleaseViews.end()) {
        onReleaseViews.erase(it);
    }
}

void OnReleaseViewsMgr::ReleaseByTick() {
    // Releasing erases from onReleaseViews, which would break the loop over it, so due views are
    // collected first. With stayTime 3, a view closed at 100.9 counts from 100 and is due at a
    // tick at 103.0.
    tempItems.clear();
    const uint64_t now = WholeSeconds(GetUnixTimeStamp());
    for (const auto& [view, closedAt] : onReleaseViews) {
        // Unsigned: a wall clock set back only makes the release come early.
        if (view != nullptr && now - closedAt >= stayTime) {
            tempItems.push_back(view);
        }
    }
    for (ViewBase* view : tempItems) {
        ReleaseTargetView(view);
    }
}

void OnReleaseViewsMgr::ReleaseTargetView(ViewBase* view) {
    if (ContainsViewBase(view)) {
        view->Release();
        Delete(view);
    }
}

void OnReleaseViewsMgr::Release() {
    tickSequence.Kill();
    tickSequence = engine::Sequence();
    ReleaseAllView();
}

void OnReleaseViewsMgr::ReleaseAllView() {
    // Ends because each pass erases the front entry.
    while (!onReleaseViews.empty()) {
        ReleaseTargetView(onReleaseViews.front().first);
    }
}

bool OnReleaseViewsMgr::ContainsViewBase(const ViewBase* view) const {
    return std::any_of(onReleaseViews.begin(), onReleaseViews.end(),
                       [view](const auto& entry) { return entry.first == view; });
}

double OnReleaseViewsMgr::GetUnixTimeStamp() {
    return static_cast<double>(engine::Time::UnixTimeMillis()) / 1000.0;
}

} // namespace bb
