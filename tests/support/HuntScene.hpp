#pragma once
// A level being hunted for the speed and allocation checks: the shipped level 8
// (sharks that attack) with its fish group filled to `fish` fish before the hunt
// starts, the diver holding fire with the view turned up at the open water, so
// spears keep flying and nothing dies.
#include "kit/CreatureDamage.hpp"
#include "level/TimeScript.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Scene.hpp"
#include "player/InputControl.hpp"
#include "support/LevelFixture.hpp"

namespace rh::test {

inline void fill_and_hunt(LevelFixture& f, int fish) {
    f.seconds(2.0);
    GameObject& group = *f.level().enemies.get();
    const std::size_t shipped = group.child_count();
    for (int i = 0; static_cast<int>(group.child_count()) < fish; ++i) {
        GameObject& o = create_object("Fish", &group);
        const float a = static_cast<float>(i) * 0.7f;
        o.transform().set_position(
            {std::cos(a) * 12.0f, -7.0f + static_cast<float>(i % 5), 20.0f + std::sin(a) * 12.0f});
        CreatureDamage& d = o.add_component<CreatureDamage>();
        d.kind = static_cast<CreatureDamage::Kind>(i % 2 == 0 ? 7 : 3);  // blue tang and sunfish schools
        d.school = 100 + i % 4;
        d.schoolCentre = {0.0f, -7.0f, 20.0f};
        d.schoolRadius = 12.0f;
    }
    f.wait_for_objective();
    f.controller().Ok_dailoug_pressed();
    // The group has woken and its swarm taken the fish in: none of those added dies in a steady frame.
    if (auto* swarm = group.get_component<CreatureSwarm>()) {
        auto bodies = swarm->sim().fish();
        for (std::size_t i = shipped; i < bodies.size(); ++i) bodies[i].hitPoints = 1e9f;
    }
    f.seconds(2.05);
    auto* player = find_component<PlayerCharacter>();
    // However long the run, the level must not end: no clock, no death.
    player->health = 1e9f;
    find_component<TimeScript>()->Stop = true;
    if (LookController* look = player->LookControllerComponent.get()) look->pitchAngle = 80.0f;
    find_component<InputControl>()->fireWeapon("Down");
}

}  // namespace rh::test
