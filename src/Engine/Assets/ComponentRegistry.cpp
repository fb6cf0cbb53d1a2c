/*
 * Keeps the process-wide table from component type names to factories and bindable methods. Add
 * fills an entry, Find looks it up, and both Create forms build a component and stamp it with its
 * registered name.
 */
#include "Engine/Assets/ComponentRegistry.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>, std::less<>>& Types() {
    static auto* types = new std::map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>, std::less<>>();
    return *types;
}

} // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Add(std::string name, Factory factory) {
    // The key is copied from the name here, before the name is moved into the entry.
    auto& slot = Types()[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
    }
    slot->name = std::move(name);
    slot->create = std::move(factory);
    // Registering a name again reuses the same TypeInfo, so pointers from Find stay valid, but
    // methods bound earlier are dropped.
    slot->methods.clear();
    return *slot;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* type = Find(name);
    return type != nullptr ? Create(*type) : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    component->typeName_ = type.name;
    return component;
}

} // namespace engine
