#pragma once
// Position, rotation and scale of a scene object relative to its parent. The
// world pose is cached and recomputed only after a change to this transform or
// one of its ancestors (a dirty flag that spreads to the children).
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
    void set_local_position(Vec3 p) {
        local_position_ = p;
        touch();
    }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) {
        local_rotation_ = normalized(q);
        touch();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        touch();
    }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(Vec3 e) {
        local_rotation_ = quat_from_euler(e);
        touch();
    }

    Vec3 position() const { return parent_ == nullptr ? local_position_ : world().translation; }
    void set_position(Vec3 p);
    Quat rotation() const { return parent_ == nullptr ? local_rotation_ : world().rotation; }
    void set_rotation(Quat q);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(Vec3 e) { set_rotation(quat_from_euler(e)); }

    Vec3 forward() const { return rotation() * kWorldForward; }
    Vec3 right() const { return rotation() * kWorldRight; }
    Vec3 up() const { return rotation() * kWorldUp; }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    // Turns orientation and position about the world line through point along axis.
    void rotate_around(Vec3 point, Vec3 axis, float degrees);
    // Turns by the rotation in local (self) space.
    void rotate_local(Quat q) { set_local_rotation(local_rotation_ * q); }

private:
    friend class World;
    // Local to world: x, y, z are the images of the local axes (scale included).
    struct WorldPose {
        Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
        Vec3 translation{};
        Quat rotation{};
        Vec3 apply(Vec3 v) const { return x * v.x + y * v.y + z * v.z + translation; }
    };
    void touch() {
        if (!dirty_) mark_dirty();
    }
    void mark_dirty();  // self and every descendant
    const WorldPose& world() const {
        if (dirty_) update_world();
        return world_;
    }
    void update_world() const;

    // What every write touches comes first, in one cache line.
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_ = Vec3(1.0f);
    // A dirty transform has only dirty descendants, so marking stops at the first dirty one.
    mutable bool dirty_ = true;
    Transform* parent_ = nullptr;
    GameObject* owner_;
    std::vector<Transform*> children_;
    mutable WorldPose world_;
};

}  // namespace rh
