/*
 * Maintains a tree of transforms whose poses are stored relative to the parent, with a cached
 * world pose. mark_dirty invalidates the cache down the tree and update_world rebuilds it from the
 * parent's world pose; world-space setters convert through the current parent into local values.
 */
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
    Vec3 world_pos{};
    Quat world_rot{};
    // Read before parent_ changes, since both depend on the old parent. They are put back only
    // after the new link exists; world scale is not preserved.
    if (keep_world) {
        world_pos = position();
        world_rot = rotation();
    }
    if (parent_ != nullptr) {
        // From the back: a tree is torn down last child first, and built by appending.
        auto& siblings = parent_->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        // A reverse iterator's base() is one past its element, hence the step: for [a, b, this]
        // the match has base() at the end, and next(it).base() points at this.
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    touch();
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

void Transform::mark_dirty() {
    dirty_ = true;
    for (Transform* child : children_) {
        // Skipping a dirty child is right only while everything below a dirty node is dirty too,
        // so no node may become clean under a dirty parent.
        if (!child->dirty_) child->mark_dirty();
    }
}

void Transform::update_world() const {
    // The rotation's matrix columns, scaled: the images of the local axes in the parent.
    const Quat& q = local_rotation_;
    // Expects a unit quaternion. For 90 degrees about z, zz and wz are both 1, so sx becomes (0,
    // 1, 0) times the x scale.
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const Vec3 sx = Vec3{1.0f - (yy + zz), xy + wz, xz - wy} * local_scale_.x;
    const Vec3 sy = Vec3{xy - wz, 1.0f - (xx + zz), yz + wx} * local_scale_.y;
    const Vec3 sz = Vec3{xz + wy, yz - wx, 1.0f - (xx + yy)} * local_scale_.z;
    if (parent_ == nullptr) {
        world_ = {sx, sy, sz, local_position_, local_rotation_};
    } else {
        const WorldPose& p = parent_->world();
        const auto linear = [&p](Vec3 v) { return p.x * v.x + p.y * v.y + p.z * v.z; };
        world_ = {linear(sx), linear(sy), linear(sz), p.apply(local_position_),
                  normalized(p.rotation * local_rotation_)};
    }
    dirty_ = false;
}

void Transform::set_position(Vec3 p) {
    set_local_position(parent_ == nullptr ? p : parent_->inverse_transform_point(p));
}

void Transform::set_rotation(Quat q) { set_local_rotation(parent_ == nullptr ? q : inverse(parent_->rotation()) * q); }

Vec3 Transform::transform_point(Vec3 local) const { return world().apply(local); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    // Undoes the outermost transform first. At a root placed at x = 1 with scale 2, world x = 5
    // gives (5 - 1) / 2 = 2; an axis scaled to zero gives 0, not infinity.
    const Vec3 in_parent = parent_ == nullptr ? world : parent_->inverse_transform_point(world);
    const Vec3 unrotated = inverse(local_rotation_) * (in_parent - local_position_);
    auto safe_div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
            safe_div(unrotated.z, local_scale_.z)};
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3{} || !std::isfinite(degrees)) return;
    const Quat turn = angle_axis(degrees, unit);
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

}  // namespace rh
