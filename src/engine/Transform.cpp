#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"

namespace rh {

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_) return;
    for (const Transform* t = parent; t != nullptr; t = t->parent_) {
        if (t == this) {
            log_line("a transform cannot be its own ancestor: " + owner_->name());
            return;
        }
    }
    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
    }
}

std::size_t Transform::sibling_index() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

Vec3 Transform::position() const {
    return parent_ == nullptr ? local_position_ : parent_->transform_point(local_position_);
}

void Transform::set_position(Vec3 p) {
    local_position_ = parent_ == nullptr ? p : parent_->inverse_transform_point(p);
}

Quat Transform::rotation() const {
    return parent_ == nullptr ? local_rotation_ : normalized(parent_->rotation() * local_rotation_);
}

void Transform::set_rotation(Quat q) {
    local_rotation_ = parent_ == nullptr ? normalized(q) : normalized(inverse(parent_->rotation()) * q);
}

Vec3 Transform::transform_point(Vec3 local) const {
    const Vec3 scaled{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
    const Vec3 in_parent = local_rotation_ * scaled + local_position_;
    return parent_ == nullptr ? in_parent : parent_->transform_point(in_parent);
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    const Vec3 in_parent = parent_ == nullptr ? world : parent_->inverse_transform_point(world);
    const Vec3 unrotated = inverse(local_rotation_) * (in_parent - local_position_);
    auto safe_div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
            safe_div(unrotated.z, local_scale_.z)};
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3::zero() || !std::isfinite(degrees)) return;
    const Quat turn = angle_axis(degrees, unit);
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

}  // namespace rh
