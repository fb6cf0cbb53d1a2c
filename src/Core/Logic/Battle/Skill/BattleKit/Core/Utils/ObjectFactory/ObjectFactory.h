#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/IObject.h"
#include "Core/Share/Tools/Singleton.h"

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace bb {

// Process-wide pools of reusable skill records, one stack per type; they
// survive from battle to battle. ObjectFactory<T> hands out and takes back
// T; ObjectFactory<> keeps IObjects by their run-time type.
template <class T = void>
class ObjectFactory {
public:
    // The most recently pushed object, else a new one.
    static std::shared_ptr<T> New() {
        auto& pool = Pool();
        if (pool.empty()) {
            return std::make_shared<T>();
        }
        std::shared_ptr<T> obj = std::move(pool.back());
        pool.pop_back();
        return obj;
    }

    // No check for an object pushed twice, no reset: the pusher resets.
    static void Push(std::shared_ptr<T> obj) { Pool().push_back(std::move(obj)); }

    static void Clear() { Pool().clear(); }

    static std::size_t Count() { return Pool().size(); }

private:
    struct Storage : Singleton<Storage> {
        std::vector<std::shared_ptr<T>> pool;
    };
    static std::vector<std::shared_ptr<T>>& Pool() { return Storage::Instance().pool; }
};

template <>
class ObjectFactory<void> {
public:
    static constexpr std::size_t initCapacity = 4;

    static void Push(std::shared_ptr<IObject> obj) {
        if (obj == nullptr) {
            return;
        }
        const IObject& object = *obj;
        auto& stack = Pools()[std::type_index(typeid(object))];
        if (stack.capacity() == 0) {
            stack.reserve(initCapacity);
        }
        stack.push_back(std::move(obj));
    }

    // Pops the top object of type's stack into result; false, and result
    // empty, when there is none (or it is not a T).
    template <class T>
    static bool TryNew(std::type_index type, std::shared_ptr<T>& result) {
        result = nullptr;
        auto found = Pools().find(type);
        if (found == Pools().end() || found->second.empty()) {
            return false;
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(found->second.back());
        if (typed == nullptr) {
            return false;
        }
        found->second.pop_back();
        result = std::move(typed);
        return true;
    }

    static void Clear() { Pools().clear(); }

private:
    using PoolMap = std::unordered_map<std::type_index, std::vector<std::shared_ptr<IObject>>>;
    struct Storage : Singleton<Storage> {
        PoolMap eventPools;
    };
    static PoolMap& Pools() { return Storage::Instance().eventPools; }
};

} // namespace bb
