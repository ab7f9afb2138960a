#pragma once
// A scene object: name, tag, active flag, transform, ordered children, components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Transform.hpp"

namespace rh {

class GameObject : public detail::Pooled {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void set_name(std::string_view name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string_view tag) { tag_ = tag; }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    // Active itself and every ancestor.
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    std::size_t child_count() const { return transform_.child_count(); }
    // nullptr when i is out of range.
    GameObject* child(std::size_t i) const;
    GameObject* find_child(std::string_view name) const;  // direct children only

    // Adds a component; on an active object it wakes and enables at once.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const;  // self first, then depth first
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool is_template() const { return is_template_; }
    bool is_persistent() const { return persistent_; }
    bool is_destroyed() const { return destroy_pending_; }

private:
    friend class World;
    friend Handle detail::handle_of(const GameObject&);
    explicit GameObject(std::string_view name) : transform_(*this), name_(name) {}

    Transform transform_;  // first: the components' hot fields start the object
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    Handle handle_;
    std::uint64_t order_ = 0;
    bool active_self_ = true;
    bool is_template_ = false;
    bool persistent_ = false;
    bool destroy_pending_ = false;
    bool removed_ = false;  // destroyed; leaves the world's list in one sweep at the end of the pass
};

// Switches a referenced object on or off; an empty reference is skipped.
inline void set_active(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->set_active(active);
}

template <class T>
T* GameObject::get_component_in_children() const {
    if (T* own = get_component<T>()) return own;
    for (std::size_t i = 0; i < child_count(); ++i) {
        if (T* found = child(i)->get_component_in_children<T>()) return found;
    }
    return nullptr;
}

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace rh
