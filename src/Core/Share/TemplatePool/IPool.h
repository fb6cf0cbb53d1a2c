#pragma once

#include "Core/Share/TemplatePool/IPoolObj.h"

namespace bb {

// A pool seen without its record type.
class IPool {
public:
    virtual ~IPool() = default;
    virtual void Clear() = 0;
    // Gives a record back; a record of another type than the pool's throws
    // std::bad_cast.
    virtual void Return(IPoolObj* obj) = 0;
};

} // namespace bb
