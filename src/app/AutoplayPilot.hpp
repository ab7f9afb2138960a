#pragma once
// The bot's hands and eyes in a level: it looks at the reef the way a player
// sees it (where the fish are, what the view points at) and acts only through
// the on-screen controls: the movement stick, the look pad, the fire, aim and
// weapon buttons. Never a scripted kill.
#include <cstdint>

#include "platform/Math.hpp"

namespace rh {

class World;
class LevelModels;
class PlayerCharacter;
class CreatureSwarm;

struct HuntScore {
    int kills = 0;
    int wrong = 0;
    int shots = 0;
};

class AutoplayPilot {
public:
    explicit AutoplayPilot(World& world) : world_(world) {}

    // One frame of play: read the reef, queue the pointer events for this frame.
    void frame();
    // Lifts every finger (before a dialog, at a level's end).
    void let_go();
    // Counted and wrong kills, shots, from what the bot saw.
    HuntScore score() const;

private:
    struct Aim {
        std::int32_t fish = -1;
        Vec3 point;
        float distance = 0.0f;
        bool defend = false;  // a charging shark
    };
    // spear_speed and damage: the weapon in hand's.
    Aim choose(const CreatureSwarm& swarm, const LevelModels& level, Vec3 eye, float spear_speed, float damage) const;
    // 0 when no wrong fish is in the spear's way (dir), else which side of it one is: +1 right, -1 left.
    float blocker_side(const CreatureSwarm& swarm, const LevelModels& level, Vec3 eye, Vec3 dir, Vec3 right,
                       const Aim& aim) const;
    void steer_stick(float h, float v);
    void turn(float yaw_error, float pitch_error, float look_speed);
    void hold_fire(bool hold);
    void count_deaths(const CreatureSwarm& swarm, const LevelModels& level);

    World& world_;
    bool stick_down_ = false;
    Vec2 stick_origin_{};
    bool fire_down_ = false;
    std::uint64_t last_look_step_ = 0;
    int kills_ = 0;
    int wrong_ = 0;
    int shots_ = 0;
    std::int32_t blocked_fish_ = -1;  // the fish aimed at,
    float blocked_for_ = 0.0f;        // the seconds it has spent behind a wrong one
    float last_frame_at_ = 0.0f;
    std::int32_t shunned_ = -1;  // and, given up, left alone until shunned_until_
    float shunned_until_ = 0.0f;
    const void* counted_swarm_ = nullptr;
    std::uint64_t dead_seen_[64] = {};  // bit per fish index of the current swarm
};

}  // namespace rh
