#pragma once
// A component that lives for the whole run of the app: the first instance registers itself in its awake
// step and survives scene loads; a later duplicate removes its own scene object at the end of the frame.
#include <string>

#include "platform/Engine.h"

namespace engine {

template <typename T>
class PersistentSingleton : public Component {
public:
    // The live instance: the registered one, else one found in the loaded scenes, else a new one on a new
    // scene object (which awakes at once and registers).
    static T* instance() {
        if (T* t = Current().get()) return t;
        if (T* found = FindObjectOfType<T>(true)) {
            Current() = Ref<T>(found);
            return found;
        }
        SceneObject& o = CreateObject(std::string(typeid(T).name()));
        return &o.AddComponent<T>();
    }
    static bool HasInstance() { return bool(Current()); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = Current().get(); existing && existing != self) {
            Destroy(sceneObject());
            return;
        }
        Current() = Ref<T>(self);
        DontDestroyOnLoad(sceneObject());
        OnSingletonAwake();
    }

protected:
    // The first instance's own awake work (duplicates never get here).
    virtual void OnSingletonAwake() {}

private:
    static Ref<T>& Current() {
        static Ref<T> current;
        return current;
    }
};

}  // namespace engine
