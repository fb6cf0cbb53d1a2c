#pragma once

namespace bb {

// A pooled object that knows how to go back to its pool.
class IObject {
public:
    virtual ~IObject() = default;
    virtual void Recycle() = 0;
};

} // namespace bb
