/*
 * Keeps the list of live ground surfaces current and marks the navigation mesh for rebuilding when
 * one changes.
 */
#include "Engine/World/NavSurface.h"

#include "Engine/Core/LiveList.h"
#include "Engine/World/Navigation.h"

namespace engine {

void NavSurface::OnEnable() {
    LiveList<NavSurface>::Add(this);
    Navigation::MarkDirty();
}

void NavSurface::OnDisable() {
    LiveList<NavSurface>::Remove(this);
    Navigation::MarkDirty();
}

} // namespace engine
