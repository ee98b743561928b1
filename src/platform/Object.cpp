#include "platform/Object.h"

namespace engine {

// Never freed: objects still alive when the program exits are torn down by static destructors that may
// run after this table's would, and every one of them writes its slot back.
std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static auto* freeList = new std::vector<uint32_t>();
    return *freeList;
}

HandleTable::Handle HandleTable::Add(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Remove(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& s = slots[handle.index];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    ++s.generation;
    FreeList().push_back(handle.index);
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() : handle_(HandleTable::Add(this)) {}
Object::~Object() { HandleTable::Remove(handle_); }

}  // namespace engine
