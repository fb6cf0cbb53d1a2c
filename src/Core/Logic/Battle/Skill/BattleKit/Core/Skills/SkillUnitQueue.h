#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace bb {

// The first-in-first-out queue of a sequence's steps. It keeps its storage
// when emptied, so a pooled queue takes a new cast's steps without
// allocating.
class SkillUnitQueue {
public:
    void Enqueue(std::shared_ptr<ISkillUnit> unit) { items.push_back(std::move(unit)); }

    bool Empty() const { return head == items.size(); }
    std::size_t Count() const { return items.size() - head; }
    // The head; only when not empty.
    const std::shared_ptr<ISkillUnit>& Peek() const { return items[head]; }

    void Dequeue() {
        items[head].reset();
        ++head;
        if (head == items.size()) {
            Clear();
        }
    }

    void Clear() {
        items.clear();
        head = 0;
    }

private:
    std::vector<std::shared_ptr<ISkillUnit>> items;
    std::size_t head = 0;
};

} // namespace bb
