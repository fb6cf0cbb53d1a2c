#pragma once

#include "Core/Share/TemplatePool/IPool.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace bb {

// An unbounded stack of reusable records. Get pops an idle record or makes a
// new one; Return resets a record and pushes it. The pool owns every record
// it made, so a record kept out by a failed user is still freed with the pool.
template <class T>
requires std::derived_from<T, IPoolObj> && std::default_initializable<T>
class ObjPool : public IPool {
public:
    std::function<void(T*)> GetCallback;
    std::function<void(T*)> ReturnCallback;

    ObjPool() { idle_.reserve(128); }

    T* Get() {
        T* obj;
        if (!idle_.empty()) {
            obj = idle_.back();
            idle_.pop_back();
        } else {
            owned_.push_back(std::make_unique<T>());
            obj = owned_.back().get();
            ++mTotalCount;
        }
        if (GetCallback) {
            GetCallback(obj);
        }
        return obj;
    }

    void Return(T* obj) {
        if (obj == nullptr) {
            engine::Log::Error("对象池中返回了空对象:" + PoolTypeName<T>::Get());
            return;
        }
        if (std::find(idle_.begin(), idle_.end(), obj) != idle_.end()) {
            engine::Log::Error("对象重复返回对象池:" + PoolTypeName<T>::Get());
            return;
        }
        obj->Reset();
        idle_.push_back(obj);
        if (ReturnCallback) {
            ReturnCallback(obj);
        }
    }

    // Takes back a record its user has already put back in its reset state
    // (the bus clears the few slots a dispatch wrote) and that came from
    // this pool's Get: no reset and no checks.
    void ReturnCleared(T* obj) {
        idle_.push_back(obj);
        if (ReturnCallback) {
            ReturnCallback(obj);
        }
    }

    void Return(IPoolObj* obj) override {
        if (obj == nullptr) {
            Return(static_cast<T*>(nullptr));
            return;
        }
        T* typed = dynamic_cast<T*>(obj);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        Return(typed);
    }

    // Forgets the idle records (they are freed) and both callbacks. Records
    // still handed out stay valid until the pool itself goes.
    void Clear() override {
        mTotalCount = 0;
        for (T* obj : idle_) {
            std::erase_if(owned_, [obj](const std::unique_ptr<T>& p) { return p.get() == obj; });
        }
        idle_.clear();
        GetCallback = nullptr;
        ReturnCallback = nullptr;
    }

    // True when the record was made by this pool (and not freed by Clear).
    bool Owns(const T* obj) const {
        return std::any_of(owned_.begin(), owned_.end(), [obj](const std::unique_ptr<T>& p) { return p.get() == obj; });
    }

    int32_t CurCount() const { return static_cast<int32_t>(idle_.size()); }
    int32_t TotalCount() const { return mTotalCount; }

private:
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> idle_;
    int32_t mTotalCount = 0;
};

} // namespace bb
