#pragma once

namespace bb {

// Registers the game's component types by the names templates and scene
// files use. Called once at start-up, before any template is read.
void RegisterGameComponents();

} // namespace bb
