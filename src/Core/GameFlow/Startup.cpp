#include "Core/GameFlow/Startup.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/TemplateFields.h"

namespace bb {

void Startup::Read(const engine::TemplateFields& fields) {
    loggable = fields.Bool("loggable", loggable);
    autoUpdate = fields.Bool("autoUpdate", autoUpdate);
    verifyMode = fields.Int("verifyMode", verifyMode);
}

// The store is not a component of ours, so there is no manager component to
// set up on this object; the store itself is made ready.
engine::Task Startup::OnStart() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    store.SetLogEnabled(loggable);
    store.SetVerifyMode(verifyMode == 1 ? engine::VerifyMode::Hash : engine::VerifyMode::Size);
    store.SetAutoUpdate(autoUpdate);
    co_await store.InitializeAsync();
}

} // namespace bb
