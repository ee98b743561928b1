#pragma once
// Find-or-create singleton base for a scene component T (the shop manager uses it). Lives with its scene
// object: after a scene reload the remembered instance reads as empty and Instance() finds or makes a new one.
#include <string>

#include "platform/Engine.h"

template <typename T>
class MSingleton : public engine::Component {
public:
    // The remembered instance; else an active T of the loaded scene; else a new T on a new empty scene
    // object. Never null.
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = engine::Ref<T>(found);
            return found;
        }
        engine::SceneObject& holder = engine::CreateObject(std::string(typeid(T).name()));
        T& created = holder.AddComponent<T>();
        _instance = engine::Ref<T>(&created);
        return &created;
    }

    // A later-awakened duplicate takes over as the remembered instance; nothing is destroyed.
    void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }

protected:
    static inline engine::Ref<T> _instance;
};
