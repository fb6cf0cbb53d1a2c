#pragma once

#include "Engine/Core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Maps the component type names used in templates and scene files to
// factories, so game components are declared in templates like engine ones.
// A type can also name methods that scene events bind to.
//
//     ComponentRegistry::Register<GameEntry>("GameEntry").Method("Init", &GameEntry::Init);
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Method = std::function<void(Component&)>;

    struct TypeInfo {
        std::string name;
        Factory create;
        std::map<std::string, Method, std::less<>> methods;
    };

    template <class T>
    class Registration {
    public:
        explicit Registration(TypeInfo& info) : info_(info) {}
        Registration& Method(std::string name, void (T::*method)()) {
            info_.methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
            return *this;
        }

    private:
        TypeInfo& info_;
    };

    // Registers (or replaces) a type.
    template <class T>
    static Registration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        return Registration<T>(info);
    }

    static const TypeInfo* Find(std::string_view name);
    // A new component of that type, or null when the type is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::unique_ptr<Component> Create(const TypeInfo& type);

private:
    static TypeInfo& Add(std::string name, Factory factory);
};

} // namespace engine
