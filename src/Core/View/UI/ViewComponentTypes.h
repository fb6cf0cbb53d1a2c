#pragma once

namespace bb {

// Registers the interface's scene components (the views' component holders,
// their widgets, the tutorial overlay, the joystick and the layout and
// animation helpers) with the component registry under their class names, so
// templates and scenes can declare them. Idempotent.
void RegisterViewComponentTypes();

} // namespace bb
