#pragma once
// The base of everything a Ref<T> can point at (scene objects and components), and the generation-checked
// handle table behind Ref<T>.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Slot table: a slot holds a live object and a generation; destroying an object bumps the generation, so
// every handle to it reads as empty from then on. Slot 0 is never used, so a zero handle is "none".
class HandleTable {
public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    static Handle Add(Object* object);
    static void Remove(Handle handle);
    static Object* Get(Handle handle) {
        auto& slots = Slots();
        if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& s = slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleTable::Handle handle() const { return handle_; }
    // Set by Destroy: the object is torn down at the end of the frame (still usable until then).
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    HandleTable::Handle handle_;
    bool destroyPending_ = false;
};

// A handle to a scene object or component that reads as empty once its target has been destroyed (after
// the end-of-frame flush). The only way one object refers to another.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->handle();
    }
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::Get(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // Two refs are equal when they reach the same live target, or are both empty.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get()) &&
               (get() != nullptr || other.get() == nullptr);
    }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { handle_ = {}; }
    HandleTable::Handle handle() const { return handle_; }

private:
    HandleTable::Handle handle_;
};

// A ref to a type derived from T's target type, for lists of base refs (Ref<Component> etc.).
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
