#pragma once
// A set of room indices of a RoomGraph, as bits (a graph holds at most kMaxRooms rooms).
#include <array>
#include <cstdint>

namespace engine {

struct RoomSet {
    static constexpr int kMaxRooms = 256;
    std::array<uint64_t, kMaxRooms / 64> bits{};

    void Clear() { bits.fill(0); }
    void Add(int room) { bits[static_cast<size_t>(room) >> 6] |= uint64_t{1} << (room & 63); }
    bool Has(int room) const { return (bits[static_cast<size_t>(room) >> 6] >> (room & 63)) & 1; }
    bool Empty() const {
        for (uint64_t w : bits)
            if (w) return false;
        return true;
    }
    bool Meets(const RoomSet& o) const {
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i] & o.bits[i]) return true;
        return false;
    }
};

}  // namespace engine
