#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bb {

// A keyed collection whose iteration order is its slot order:
//  - a new entry takes the slot of the entry most recently removed, else it
//    goes last;
//  - iteration visits the occupied slots from first to last.
// The battle registry walks its units in this order and the target searches
// depend on it; the saved record's maps keep it too.
//
// Slots never move, so walking by slot index stays valid while entries are
// added during the walk (they land in a free slot or at the end).
template <class K, class V, class Hash = std::hash<K>>
class SlotOrderMap {
public:
    using value_type = std::pair<const K, V>;

    bool Contains(const K& key) const { return index_.count(key) != 0; }
    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }
    const V* Find(const K& key) const { return const_cast<SlotOrderMap*>(this)->Find(key); }

    // Adds a new entry; false (and no change) when the key is present.
    bool Add(const K& key, V value) {
        if (Contains(key)) {
            return false;
        }
        int slot;
        if (freeHead_ >= 0) {
            slot = freeHead_;
            freeHead_ = slots_[slot].nextFree;
        } else {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].entry.emplace(key, std::move(value));
        slots_[slot].nextFree = -1;
        index_.emplace(key, slot);
        return true;
    }

    // Replaces the value of a present key in its slot, or adds the entry.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        const int slot = it->second;
        index_.erase(it);
        slots_[slot].entry.reset();
        slots_[slot].nextFree = freeHead_;
        freeHead_ = slot;
        return true;
    }

    void Clear() {
        slots_.clear();
        index_.clear();
        freeHead_ = -1;
    }

    // Walking by slot: AtSlot gives null for a free slot.
    std::size_t SlotCount() const { return slots_.size(); }
    value_type* AtSlot(std::size_t slot) {
        auto& e = slots_[slot].entry;
        return e ? &*e : nullptr;
    }
    const value_type* AtSlot(std::size_t slot) const { return const_cast<SlotOrderMap*>(this)->AtSlot(slot); }

    template <bool Const>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const SlotOrderMap, SlotOrderMap>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = SlotOrderMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t slot) : owner_(owner), slot_(slot) { SkipFree(); }

        reference operator*() const { return *owner_->AtSlot(slot_); }
        pointer operator->() const { return owner_->AtSlot(slot_); }
        Iterator& operator++() {
            ++slot_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

    private:
        void SkipFree() {
            while (slot_ < owner_->SlotCount() && owner_->AtSlot(slot_) == nullptr) {
                ++slot_;
            }
        }
        Owner* owner_ = nullptr;
        std::size_t slot_ = 0;
    };

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, slots_.size()}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, slots_.size()}; }

private:
    struct Slot {
        std::optional<value_type> entry;
        int nextFree = -1;
    };

    std::vector<Slot> slots_;
    std::unordered_map<K, int, Hash> index_;
    int freeHead_ = -1;
};

} // namespace bb
