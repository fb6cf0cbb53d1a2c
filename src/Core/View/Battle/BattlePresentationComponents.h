#pragma once

namespace bb {

// Registers the battle presentation's template components (bars, unit parts,
// coin pop-up, billboards, self-returning effects) and the start scene's
// camera holder under their class names. Idempotent.
void RegisterBattlePresentationComponents();

} // namespace bb
