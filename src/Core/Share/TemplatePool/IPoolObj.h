#pragma once

#include <string>
#include <typeinfo>

namespace bb {

// A record that a pool hands out again: Reset clears it when it comes back.
class IPoolObj {
public:
    virtual ~IPoolObj() = default;
    virtual void Reset() = 0;
};

// The full name a pool reports for its record type in its error texts.
// Record types specialise it; the fallback is the compiler's type name.
template <class T>
struct PoolTypeName {
    static std::string Get() { return typeid(T).name(); }
};

} // namespace bb
