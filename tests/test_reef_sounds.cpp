// The sounds that happen at a place in the reef are heard from there: the diver's
// ears are the main camera, and a spear's hit, a kill, a shark's charge and the
// cage's chain come from the fish, the body and the cage. The diver's own sounds,
// the music and the clicks stay unplaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "level/TimeScript.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

// The lookup goes by type name and hands back Component pointers, so the downcast rests on that
// name belonging to AudioSource alone. The list is built anew on each call, which lets a test see
// sources that appeared after the level started.
std::vector<AudioSource*> sources() {
    std::vector<Component*> found;
    find_components("AudioSource", found);
    std::vector<AudioSource*> out;
    for (Component* c : found) out.push_back(static_cast<AudioSource*>(c));
    return out;
}

TEST(ReefSounds, TheDiverHearsFromTheEyesAndOnlyTheReefsSoundsArePlaced) {
    test::LevelFixture level;
    level.start_hunting();
    const GameObject* eyes = find_object("MainCamera");
    ASSERT_NE(eyes, nullptr);
    const AudioListener* ears = eyes->get_component<AudioListener>();
    ASSERT_NE(ears, nullptr);
    EXPECT_TRUE(ears->water.on) << "game.toml's [underwater]";
    EXPECT_FLOAT_EQ(ears->water.muffle, 0.35f);
    EXPECT_FLOAT_EQ(ears->water.surface, -0.6f) << "the level's own surface";
    int placed = 0;
    for (const AudioSource* s : sources()) {
        const GameObject& o = s->game_object();
        // The expected answer comes from the object, not the source: a fish carries CreatureDamage
        // and the cage is known by name. The comparison works both ways, so an unplaced fish fails
        // and so does a placed sound on another object.
        const bool reef = o.get_component<CreatureDamage>() != nullptr || o.name() == "SharkCage";
        EXPECT_EQ(s->spatial, reef) << o.name();
        if (!reef) continue;
        ++placed;
        EXPECT_FLOAT_EQ(s->min_distance, 4.0f) << o.name();
        EXPECT_FLOAT_EQ(s->max_distance, 60.0f) << o.name();
        EXPECT_EQ(s->rolloff, Rolloff::inverse) << o.name();
    }
    EXPECT_GT(placed, 1) << "the fish and the cage";
}

TEST(ReefSounds, ASpearHitIsHeardFromTheFishAndAKillFromItsBody) {
    test::LevelFixture level;
    level.start_hunting();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    CreatureDamage* fish = swarm->creature(0);
    ASSERT_NE(fish, nullptr);
    // creature() and sim().fish() are read with the same index, pairing the fish's scene object
    // with its simulated body. The body is held by reference, so the hit points set here reach the
    // simulation.
    FishBody& body = swarm->sim().fish()[0];
    body.hitPoints = 1000.0f;  // lives through the spear
    // A weak spear from just in front of its nose, straight at it.
    ASSERT_TRUE(swarm->fire_spear(body.position + body.forward * 0.5f, -body.forward, 30.0f, 1.0f));
    level.seconds(0.1);
    const AudioSource* voice = fish->get_component<AudioSource>();
    ASSERT_NE(voice, nullptr);
    // A drop in hit points shows that the spear landed, which separates a miss from a hit with the
    // wrong sound.
    EXPECT_LT(body.hitPoints, 1000.0f) << "the spear struck";
    ASSERT_NE(voice->one_shot(), nullptr);
    EXPECT_EQ(voice->one_shot()->name, "spear_hit");

    fish->die();
    level.seconds(0.05);
    const AudioSource* death = nullptr;
    // The dying sound is looked for among the sources of the whole scene, because it is expected
    // from the body and not from the fish's own voice. Asking for is_playing() rules out a source
    // that merely holds the clip.
    for (const AudioSource* s : sources()) {
        if (s->clip != nullptr && s->clip->name == "fish_death" && s->is_playing()) death = s;
    }
    ASSERT_NE(death, nullptr) << "the body sounds the kill";
    EXPECT_TRUE(death->spatial);
    EXPECT_LT(length(death->transform().position() - fish->transform().position()), 0.5f)
        << "where the fish died (the body has begun to sink)";
}

TEST(ReefSounds, ASharksChargeIsHeardFromTheShark) {
    test::LevelFixture level(8);  // sharks that attack
    level.start_hunting();
    // The wait below may last 30 seconds with sharks attacking, so the diver gets far more health
    // than usual to outlive their bites.
    find_component<PlayerCharacter>()->health = 1e9f;
    find_component<TimeScript>()->Stop = true;
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    ASSERT_TRUE(swarm->sharksAttack);
    bool heard = false;
    int frame = 0;
    // Up to 30 seconds are stepped at 60 frames a second, ending with the first rush. The
    // increment also runs after the frame that heard it, so frame is the number of frames stepped,
    // and 301 or more means over five seconds.
    for (; frame < 60 * 30 && !heard; ++frame) {
        level.seconds(1.0 / 60.0);
        const auto fish = swarm->sim().fish();
        for (std::size_t i = 0; i < fish.size(); ++i) {
            const CreatureDamage* shark = swarm->creature(i);
            if (shark == nullptr || fish[i].mode != FishMode::attack) continue;
            const AudioSource* voice = shark->get_component<AudioSource>();
            ASSERT_NE(voice, nullptr);
            heard = heard || (voice->one_shot() != nullptr && voice->one_shot()->name == "shark_rush");
        }
    }
    EXPECT_TRUE(heard) << "a charging shark rushes at the diver";
    EXPECT_GT(frame, 60 * 5) << "not before the sharks' first attack is due";
}

TEST(ReefSounds, TheCagesChainIsHeardAsItGoesDown) {
    test::LevelFixture level(8);  // opens with the cage cut scene
    const GameObject* cage = find_object("SharkCage");
    ASSERT_NE(cage, nullptr);
    const AudioSource* chain = cage->get_component<AudioSource>();
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->clip, nullptr);
    EXPECT_EQ(chain->clip->name, "cage_chain");
    // The level is left in its opening, without start_hunting(), so the chain can be caught silent
    // first and then starting within six seconds.
    EXPECT_FALSE(chain->is_playing());
    bool heard = false;
    for (int frame = 0; frame < 60 * 6 && !heard; ++frame) {
        level.seconds(1.0 / 60.0);
        heard = chain->is_playing();
    }
    EXPECT_TRUE(heard);
}

// A shark turning to charge growls from where it is, then rushes in and bites from there;
// a school darting off is heard once, not once a fish.
TEST(ReefSounds, AChargeIsAnnouncedFromTheSharkAndItsBiteHeardFromItToo) {
    test::LevelFixture level(6);  // sharks that bite a diver out of the cage
    level.start_hunting();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    auto fish = swarm->sim().fish();
    std::size_t shark = 0;
    while (fish[shark].kind != 0) ++shark;
    const GameObject& player = *find_object("Player");
    const Vec3 eye = player.child(0)->transform().position();
    // Placing one shark 8 units from the eye with its timer run out gives the charge a known
    // start, so ten seconds are enough to see it through to the bite.
    fish[shark].position = eye + Vec3{-8.0f, 0.0f, 0.0f};
    fish[shark].mode = FishMode::calm;
    fish[shark].timer = 0.0f;  // its attack is due
    const AudioSource* voice = swarm->creature(shark)->get_component<AudioSource>();
    std::vector<std::string> heard;
    for (int frame = 0; frame < 60 * 10 && (heard.empty() || heard.back() != "bite"); ++frame) {
        // The clip alone cannot tell a new sound from a repeat of the last one, so a sound is
        // recorded when the serial changed during the step. Two sounds begun in one step would
        // leave one entry.
        const std::uint32_t before = voice->one_shot_serial();
        level.seconds(1.0 / 60.0);
        if (voice->one_shot() != nullptr && voice->one_shot_serial() != before)
            heard.push_back(voice->one_shot()->name);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"shark_charge", "shark_rush", "bite"}));
    EXPECT_EQ(swarm->events().charges.last(), 1u) << "the charge kept as a warning";
    EXPECT_EQ(swarm->events().bites.last(), 1u);
}

TEST(ReefSounds, ASchoolDartingOffIsHeardOnce) {
    test::LevelFixture level(2);
    level.start_hunting();
    CreatureSwarm* swarm = CreatureSwarm::current.get();
    ASSERT_NE(swarm, nullptr);
    const Vec3 eye = find_object("Player")->child(0)->transform().position();
    int school = -1, fleeing = 0;
    for (FishBody& f : swarm->sim().fish()) {
        if (f.kind != 7) continue;  // the blue tang, all one school
        school = f.group;
        // The counter also spreads the school out: the first fish lands at x offset 0, the second
        // at 0.5 and the third at 1.0, all 2 units from the eye along z.
        f.position = eye + Vec3{0.5f * static_cast<float>(fleeing++), 0.0f, 2.0f};
        f.mode = FishMode::calm;
    }
    ASSERT_GT(fleeing, 2);
    int heard = 0;
    for (int frame = 0; frame < 30; ++frame) {
        level.seconds(1.0 / 60.0);
        for (std::size_t i = 0; i < swarm->sim().fish().size(); ++i) {
            const AudioSource* voice = swarm->creature(i)->get_component<AudioSource>();
            if (swarm->sim().fish()[i].group == school && voice->one_shot() != nullptr &&
                voice->one_shot()->name == "fish_flee" && voice->one_shot_serial() > 0) {
                ++heard;
            }
        }
        // The search ends with the first frame that has the sound, so the total counts fish
        // sounding in that same frame. Going on could count one fish again while its source still
        // held the clip.
        if (heard > 0) break;
    }
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace rh
