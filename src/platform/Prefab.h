#pragma once
// A template: a named builder of an object hierarchy, with its root's own position, rotation and scale.
// Templates are values; Instantiate builds a fresh copy.
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace engine {

class SceneObject;

struct PrefabDef {
    std::string name;
    std::function<void(SceneObject& root)> build;  // adds components and children to the new root
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

class Prefab {
public:
    Prefab() = default;
    Prefab(PrefabDef def) : def_(std::make_shared<const PrefabDef>(std::move(def))) {}
    Prefab(std::string name, std::function<void(SceneObject&)> build)
        : Prefab(PrefabDef{std::move(name), std::move(build)}) {}

    explicit operator bool() const { return def_ != nullptr; }
    bool operator==(const Prefab& other) const { return def_ == other.def_; }
    const PrefabDef* def() const { return def_.get(); }
    const std::string& name() const;

private:
    std::shared_ptr<const PrefabDef> def_;
};

}  // namespace engine
