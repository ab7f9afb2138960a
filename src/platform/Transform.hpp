#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <cstddef>
#include <vector>

#include "platform/Math.hpp"

namespace rh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }
    Transform* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    // nullptr when i is out of range.
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Keeps the world pose when keep_world is set, else the local pose.
    void set_parent(Transform* parent, bool keep_world = false);
    std::size_t sibling_index() const;

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { local_rotation_ = normalized(q); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(Vec3 e) { local_rotation_ = quat_from_euler(e); }

    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat q);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(Vec3 e) { set_rotation(quat_from_euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    // Turns orientation and position about the world line through point along axis.
    void rotate_around(Vec3 point, Vec3 axis, float degrees);
    // Turns by the rotation in local (self) space.
    void rotate_local(Quat q) { set_local_rotation(local_rotation_ * q); }

private:
    friend class World;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_ = Vec3::one();
};

}  // namespace rh
