/*
 * Gives each object a slot and generation in one shared table, taken in the constructor and
 * released in the destructor, so that IsAlive can tell a handle's target from a later object in
 * the same slot.
 */
#include "engine/scene/Object.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
};
ObjectTable& Table() {
    static ObjectTable t;
    return t;
}
}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    // A handle to slot 5, generation 1 stops matching here, even once a new object takes slot 5
    // with generation 2.
    ++s.generation;
    t.free.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const ObjectTable& t = Table();
    return slot < t.slots.size() && t.slots[slot].generation == generation && t.slots[slot].object;
}

void Object::OnDestroyRequested(bool) {
    Log::Warning("Destroy: '", name_, "' cannot be destroyed");
}

void Object::DestroyImmediate(Object* object) {
    if (object) object->OnDestroyRequested(true);
}

}  // namespace engine
