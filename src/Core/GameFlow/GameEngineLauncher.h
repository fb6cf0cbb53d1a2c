#pragma once

#include <functional>

namespace bb {

// Loads the scene "GameEngineField" in place of the current one, then calls
// every callback added to onInitialized.
class GameEngineLauncher {
public:
    using Callback = std::function<void()>;

    static int AddOnInitialized(Callback callback);
    static void RemoveOnInitialized(int id);
    static void OnInitialized();
};

} // namespace bb
