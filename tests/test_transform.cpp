/*
 * Checks how local position, rotation and scale combine down a chain of parents into a world pose,
 * and how writes in world space go back through the parents. Expected values are worked out by
 * hand for short chains, while longer ones are compared with a second chain built from the same
 * local values. Several tests read a pose before changing an ancestor, because only a pose that
 * has been read can be stale. Each test has its own World, which must exist before create_object
 * is called.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "platform/Scene.hpp"

namespace rh {
namespace {

// Compares each axis within 1e-4, which absorbs single-precision rounding from the rotations; the
// text names the case that failed.
void expect_near(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Transform, ChildrenFollowTheirParentsPose) {
    struct Case {
        const char* name;
        Vec3 parent_pos, parent_euler, parent_scale, child_pos;
        Vec3 world;  // expected world position of the child
    };
    // Scale applies first, then rotation, then translation. In "all three" the child at (0, 0, 1)
    // is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0) and moved by 5 to (7, 0,
    // 0).
    const Case cases[] = {
        {"translated", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0, 0, 1}, {1, 2, 4}},
        {"yawed right", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"pitched down", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {"all three", {5, 0, 0}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& parent = create_object("parent");
        GameObject& child = create_object("child", &parent);
        parent.transform().set_local_position(c.parent_pos);
        parent.transform().set_local_euler_angles(c.parent_euler);
        parent.transform().set_local_scale(c.parent_scale);
        child.transform().set_local_position(c.child_pos);
        expect_near(child.transform().position(), c.world, c.name);
        expect_near(parent.transform().transform_point(c.child_pos), c.world, c.name);
        // The inverse has to undo the three steps in reverse order, bringing the expected world
        // point back to the child's local position.
        expect_near(parent.transform().inverse_transform_point(c.world), c.child_pos, c.name);
    }
}

TEST(Transform, WorldPoseIsFreshAfterAnAncestorMoves) {
    World world;
    GameObject& a = create_object("a");
    GameObject& b = create_object("b", &a);
    GameObject& c = create_object("c", &b);
    c.transform().set_local_position({0, 0, 1});
    // This read also fills the cached pose, so the checks after it fail if a change to an ancestor
    // does not reach a grandchild.
    expect_near(c.transform().position(), {0, 0, 1}, "at rest");
    a.transform().set_local_position({10, 0, 0});
    expect_near(c.transform().position(), {10, 0, 1}, "after the root moved");
    b.transform().set_local_euler_angles({0, 90, 0});
    // The middle object stands at (10, 0, 0), and its yaw turns the leaf's offset from (0, 0, 1)
    // to (1, 0, 0), which makes 11.
    expect_near(c.transform().position(), {11, 0, 0}, "after the middle turned");
    expect_near(c.transform().euler_angles(), {0, 90, 0}, "rotation too");
    c.transform().set_position({0, 0, 0});
    expect_near(c.transform().position(), {0, 0, 0}, "a world write lands");
    // Seen from the middle object the world origin lies at (-10, 0, 0). Undoing the 90 degree yaw,
    // which takes forward to right, makes that (0, 0, -10).
    expect_near(c.transform().local_position(), {0, 0, -10}, "through the parents' inverse");
}

// The world pose is cached: after each change, every cached pose must match a
// chain built afresh with the same local values.
TEST(Transform, CachedWorldPosesMatchAFreshChainAfterEveryChange) {
    struct Case {
        const char* name;
        // Gets the chain root first and a separate root to move links to. It is a plain function
        // pointer, so the lambdas in the table cannot capture anything.
        void (*change)(Transform* chain[4], Transform& other);
    };
    const Case cases[] = {
        {"root moved",
         [](Transform* t[4], Transform&) {
             t[0]->set_local_position({3, -1, 2});
         }},
        {"root turned",
         [](Transform* t[4], Transform&) {
             t[0]->set_local_euler_angles({10, 70, 5});
         }},
        {"middle scaled",
         [](Transform* t[4], Transform&) {
             t[1]->set_local_scale({2, 0.5f, 3});
         }},
        {"middle turned twice",
         [](Transform* t[4], Transform&) {
             t[1]->rotate_local(angle_axis(30, kWorldUp));
             t[1]->rotate_local(angle_axis(-15, kWorldRight));
         }},
        {"leaf placed in world",
         [](Transform* t[4], Transform&) {
             t[3]->set_position({1, 1, 1});
         }},
        {"middle turned about a point",
         [](Transform* t[4], Transform&) {
             t[2]->rotate_around({0, 1, 0}, kWorldUp, 45);
         }},
        {"middle moved to another branch", [](Transform* t[4], Transform& other) { t[2]->set_parent(&other, false); }},
        {"middle moved keeping its pose", [](Transform* t[4], Transform& other) { t[2]->set_parent(&other, true); }},
        {"branch moved after a move",
         [](Transform* t[4], Transform& other) {
             t[2]->set_parent(&other, false);
             other.set_local_position({-4, 0, 4});
         }},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& other = create_object("other");
        // Turned so that moving a link here with and without keeping its pose leads to different
        // results.
        other.transform().set_local_euler_angles({0, -90, 0});
        Transform* chain[4];
        GameObject* up = nullptr;
        // Each link is the child of the one before, with its own height and yaw, so a skipped or
        // swapped link changes the result.
        for (int i = 0; i < 4; ++i) {
            GameObject& o = create_object("link", up);
            o.transform().set_local_position({1, 0.5f * static_cast<float>(i), 2});
            o.transform().set_local_euler_angles({0, 20.0f * static_cast<float>(i), 0});
            chain[i] = &o.transform();
            up = &o;
        }
        // Without these reads the poses could be computed for the first time after the change, and
        // a missed invalidation would go unnoticed.
        for (Transform* t : chain) (void)t->position();  // every cache warm
        c.change(chain, other.transform());
        // The same locals and parents, never read before.
        GameObject& fresh_other = create_object("fresh other");
        // Copied after the change, since one case moves this root as well. No case alters its
        // scale, so that is left at the default in both.
        fresh_other.transform().set_local_position(other.transform().local_position());
        fresh_other.transform().set_local_rotation(other.transform().local_rotation());
        Transform* fresh[4];
        for (int i = 0; i < 4; ++i) {
            // Rebuilds the parents as they stand after the change. When link 2 has moved to the
            // other root, its copy goes under the fresh other root, while link 3 still follows
            // link 2.
            Transform* parent = chain[i]->parent() == &other.transform() ? &fresh_other.transform()
                                : i > 0                                  ? fresh[i - 1]
                                                                         : nullptr;
            GameObject& o = create_object("fresh", parent != nullptr ? &parent->game_object() : nullptr);
            o.transform().set_local_position(chain[i]->local_position());
            // Local values are copied after the change too, because a world-space write or a
            // reparenting that keeps the pose alters them. The rotation is copied as it is,
            // without a detour through Euler angles.
            o.transform().set_local_rotation(chain[i]->local_rotation());
            o.transform().set_local_scale(chain[i]->local_scale());
            fresh[i] = &o.transform();
        }
        for (int i = 0; i < 4; ++i) {
            expect_near(chain[i]->position(), fresh[i]->position(), c.name);
            expect_near(chain[i]->forward(), fresh[i]->forward(), c.name);
            // A point away from the origin brings in scale, which neither the position nor the
            // forward direction of the link itself would show.
            expect_near(chain[i]->transform_point({1, 2, 3}), fresh[i]->transform_point({1, 2, 3}), c.name);
        }
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    World world;
    GameObject& holder = create_object("holder");
    holder.transform().set_local_position({0, 5, 0});
    holder.transform().set_local_euler_angles({0, 180, 0});
    GameObject& item = create_object("item");
    item.transform().set_local_position({1, 2, 3});
    // Keeping the world pose means new local values: the offset from the holder is (1, -3, 3), and
    // undoing its half turn gives (-1, -3, -3).
    item.transform().set_parent(&holder.transform(), true);
    expect_near(item.transform().position(), {1, 2, 3}, "kept");
    item.transform().set_parent(nullptr, false);
    expect_near(item.transform().position(), item.transform().local_position(), "a root's world is its local");
}

TEST(Transform, RefusesToBecomeItsOwnAncestor) {
    World world;
    GameObject& a = create_object("a");
    GameObject& b = create_object("b", &a);
    // The link would close a loop from a to b and back, and a walk up the parents would never end.
    // The refusal must leave both existing links as they were.
    a.transform().set_parent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, RotateAroundAPoint) {
    World world;
    GameObject& o = create_object("o");
    o.transform().set_position({1, 0, 0});
    o.transform().rotate_around({0, 0, 0}, kWorldUp, 90.0f);
    // Yawing right by 90 degrees takes the right axis to the back.
    expect_near(o.transform().position(), {0, 0, -1}, "position");
    // The object itself turns by the same angle as it travels round the point.
    expect_near(o.transform().euler_angles(), {0, 90, 0}, "orientation");
    // A zero vector has no direction to turn about, so the call must leave the pose alone rather
    // than divide by its zero length.
    o.transform().rotate_around({0, 0, 0}, Vec3{}, 90.0f);
    expect_near(o.transform().position(), {0, 0, -1}, "a zero axis does nothing");
}

}  // namespace
}  // namespace rh
