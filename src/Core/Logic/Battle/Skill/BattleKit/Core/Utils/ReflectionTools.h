#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace bb {

// Looks up the debug display name of a field (or an enumeration value) of a
// type. The labelled members are listed with ReflectionTools itself, since
// the language keeps no attributes.
class ReflectionTools {
public:
    // The label of fieldName in type; fieldName itself when the type has no
    // such member or the member has no label.
    static std::string GetFieldDebugAttributeName(std::type_index type, std::string_view fieldName);

    template <class T>
    static std::string GetFieldDebugAttributeName(std::string_view fieldName) {
        return GetFieldDebugAttributeName(std::type_index(typeid(T)), fieldName);
    }
};

} // namespace bb
