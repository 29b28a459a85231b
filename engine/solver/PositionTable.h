#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SolitaireEngine {

// The set of positions seen, by 64-bit key, in open addressing. It grows by doubling and never
// beyond its byte cap: when it is full it says so instead of forgetting positions, so that a
// search which ran out of memory can never claim to have seen everything.
class PositionTable {
public:
    explicit PositionTable(std::size_t capBytes) : capBytes(capBytes) { Clear(); }

    void Clear() {
        keys.assign(initialSlots, 0);
        used = 0;
        full = false;
    }
    // True when `key` was new and is now held; false when it was held already or the table is
    // full (then Full() tells).
    bool Insert(uint64_t key) {
        if (key == 0) key = 1;
        if ((used + 1) * 4 > keys.size() * 3 && !_grow()) {
            full = true;
            return false;
        }
        std::size_t mask = keys.size() - 1;
        for (std::size_t i = _slot(key, mask);; i = (i + 1) & mask) {
            if (keys[i] == key) return false;
            if (keys[i] == 0) {
                keys[i] = key;
                ++used;
                return true;
            }
        }
    }
    bool Contains(uint64_t key) const {
        if (key == 0) key = 1;
        std::size_t mask = keys.size() - 1;
        for (std::size_t i = _slot(key, mask); keys[i] != 0; i = (i + 1) & mask)
            if (keys[i] == key) return true;
        return false;
    }
    bool Full() const { return full; }
    std::size_t Bytes() const { return keys.size() * sizeof(uint64_t); }
    std::size_t Count() const { return used; }

private:
    static constexpr std::size_t initialSlots = 1 << 12;

    static std::size_t _slot(uint64_t key, std::size_t mask) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    }
    bool _grow() {
        if (keys.size() * 2 * sizeof(uint64_t) > capBytes) return false;
        std::vector<uint64_t> old(keys.size() * 2, 0);
        old.swap(keys);
        std::size_t mask = keys.size() - 1;
        for (uint64_t key : old) {
            if (key == 0) continue;
            std::size_t i = _slot(key, mask);
            while (keys[i] != 0)
                i = (i + 1) & mask;
            keys[i] = key;
        }
        return true;
    }

    std::size_t capBytes;
    std::vector<uint64_t> keys;
    std::size_t used = 0;
    bool full = false;
};

} // namespace SolitaireEngine
