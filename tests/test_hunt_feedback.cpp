// What the hunt shows of itself, in a level being played: the spear in flight with its
// line and stuck in what it struck, the marks and bursts of a hit, the crosshair's looks,
// the health bar, a bite's edge, a charging shark's chevron, the hurt diver's vignette
// and breath, and the diver getting better out of danger.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/CreatureSwarm.hpp"
#include "kit/DiverVitals.hpp"
#include "kit/PlayerCharacter.hpp"
#include "kit/SpearModels.hpp"
#include "platform/Audio.hpp"
#include "platform/Render.hpp"
#include "platform/Scene.hpp"
#include "player/InputControl.hpp"
#include "presentation/Crosshair.hpp"
#include "presentation/DangerHud.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"
#include "support/LevelFixture.hpp"

namespace rh {
namespace {

using test::LevelFixture;

// Plays a level in short stretches of game time and reads from the scene what the player would see
// and hear. Hunt brings the level to the hunting state and gives access to the swarm's simulation,
// the diver and the diver's eye. Tests place fish, fire spears or hurt the diver through these,
// let time run with level.seconds, then look at models, images, texts and sounds. Simulation state
// is written directly, so a frame has to run before the scene can show the change.
constexpr double kFrame = 1.0 / 60.0;

// The fixture is built before start_hunting runs on it, and the accessors dereference what they
// find without a check, so they can be used once the level is up. They look things up again on
// each call and keep no pointers.
struct Hunt {
    LevelFixture level;
    explicit Hunt(int number) : level(number) { level.start_hunting(); }
    CreatureSwarm& swarm() { return *CreatureSwarm::current.get(); }
    PlayerCharacter& diver() { return *find_component<PlayerCharacter>(); }
    const Transform& eye() { return diver().LookControllerComponent->transform(); }
    // The first live fish of a kind (the kit's numbering), put crossing the view that far ahead.
    std::size_t fish_ahead(int kind, float metres) {
        auto fish = swarm().sim().fish();
        // Dead fish are passed over, so asking again after a kill gives another fish of that kind.
        // The index returned is good for both the simulation's list and swarm().creature().
        for (std::size_t i = 0; i < fish.size(); ++i) {
            if (!fish[i].alive || fish[i].kind != kind) continue;
            fish[i].position = eye().position() + eye().forward() * metres;
            fish[i].forward = eye().right();
            // No speed, a calm mode and 60 on the timer keep the fish about where it was put while
            // a spear is on its way. Facing to the eye's right, it shows its flank.
            fish[i].velocity = {};
            fish[i].mode = FishMode::calm;
            fish[i].timer = 60.0f;
            return i;
        }
        // The fatal ASSERT macros need a void function, so this records the failure and hands back
        // index 0 for the test to carry on with.
        ADD_FAILURE() << "no live fish of kind " << kind;
        return 0;
    }
    // Holds the trigger until a spear leaves.
    void shoot() {
        InputControl* input = find_component<InputControl>();
        const int before = diver().shotsFired;
        input->fireWeapon_now = true;
        // Waits at most 60 frames, one second, and stops on the frame in which the count rises, so
        // the trigger is let go after a single shot.
        for (int i = 0; i < 60 && diver().shotsFired == before; ++i) level.seconds(kFrame);
        input->fireWeapon_now = false;
        ASSERT_EQ(diver().shotsFired, before + 1);
    }
    GameObject& spears(std::string_view group) { return *find_object("Spears")->find_child(group); }
    // Reads the renderer's switch, not whether the object is active. Spear models are hidden this
    // way, while the hit marker, bursts, chevron and vignette are checked with active_self.
    static bool shown(const GameObject& model) { return model.get_component<MeshRenderer>()->enabled(); }
};

// The kit's numbers, which differ from the level's: the crosshair table pairs the level's 8 with
// kBluetang and its 1 with kShark.
constexpr int kShark = 0, kSunfish = 3, kBluetang = 7;

TEST(HuntFeedback, TheSpearLeavesTheGunOnItsLineAndClosesOntoTheCrosshairs) {
    Hunt h(2);
    h.fish_ahead(kBluetang, 40.0f);  // nothing near to stop it
    // Taken before the shot, as the fixed point that the end of the line is measured against.
    const Vec3 muzzle = h.diver().muzzle_position(*h.diver().currentWeaponUnit.get());
    h.shoot();
    const Spear& spear = h.swarm().sim().spears()[0];
    ASSERT_TRUE(spear.live);
    GameObject& model = *h.spears("InFlight").child(0);
    GameObject& line = *h.spears("Lines").child(0);
    EXPECT_TRUE(Hunt::shown(model));
    EXPECT_TRUE(Hunt::shown(line)) << "the speargun's line";
    // Turning the offset back by the eye's rotation gives view axes, x to the right and y up, so
    // the check holds whichever way the diver faces.
    const Vec3 on_screen = inverse(h.eye().rotation()) * (model.transform().position() - h.eye().position());
    EXPECT_GT(on_screen.x, 0.05f) << "seen leaving the gun, right of the crosshair";
    EXPECT_LT(on_screen.y, -0.05f) << "and below it";
    EXPECT_LT(length(line.transform().position() - muzzle), 0.3f) << "the line runs back to the muzzle";
    const GameObject* loaded = h.diver().currentWeaponUnit->loadedSpear.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(Hunt::shown(*loaded)) << "the spear is off the gun";
    h.level.seconds(0.3);
    // The model starts out beside the muzzle, away from the simulated spear, and within 0.3
    // seconds has closed to a centimetre of it.
    EXPECT_LT(length(model.transform().position() - spear.position), 0.01f) << "on the crosshair's line by now";
    h.level.seconds(1.0);
    EXPECT_TRUE(Hunt::shown(*loaded)) << "reloaded";
}

TEST(HuntFeedback, ASpearStaysInTheFishItStrikesAndGoesDownWithItsBody) {
    Hunt h(2);
    // A sunfish lives through a weak spear and carries it while it thrashes, until it works loose.
    const std::size_t sunfish = h.fish_ahead(kSunfish, 5.0f);
    // With 1000 hit points the fish outlives the weak spear, whose last argument is 1 against the
    // 100 that kills the tang below.
    h.swarm().sim().fish()[sunfish].hitPoints = 1000.0f;
    ASSERT_TRUE(h.swarm().fire_spear(h.eye().position(), h.eye().forward(), 30.0f, 1.0f));
    h.level.seconds(0.3);
    GameObject& stuck = *h.spears("Stuck").child(0);
    ASSERT_TRUE(Hunt::shown(stuck));
    const Transform& fish = h.swarm().creature(sunfish)->transform();
    // The offset is taken in the fish's own axes. In world axes it would change whenever the
    // thrashing fish turned, even with the spear held fast.
    const Vec3 held = inverse(fish.rotation()) * (stuck.transform().position() - fish.position());
    h.level.seconds(1.0);
    const Vec3 still_held = inverse(fish.rotation()) * (stuck.transform().position() - fish.position());
    EXPECT_LT(length(still_held - held), 1e-3f) << "it moves with the fish";
    // 1.3 seconds have passed since the shot, so waiting the whole limit on top is sure to go
    // beyond it.
    h.level.seconds(SpearModels::kLooseAfter);
    EXPECT_FALSE(Hunt::shown(stuck)) << "worked loose";
    // A blue tang dies of its spear: the spear goes down with its body, and away with it.
    const std::size_t tang = h.fish_ahead(kBluetang, 5.0f);
    ASSERT_TRUE(h.swarm().fire_spear(h.eye().position(), h.eye().forward(), 30.0f, 100.0f));
    h.level.seconds(0.3);
    // The dead fish leaves a separate body object, and from here the spear is measured against
    // that and not against the creature.
    const GameObject* body = h.swarm().creature(tang)->remains.get();
    ASSERT_NE(body, nullptr);
    // The second spear takes the next place in the group, although the first one has worked loose
    // and is hidden by now.
    GameObject& in_body = *h.spears("Stuck").child(1);
    ASSERT_TRUE(Hunt::shown(in_body));
    const Vec3 before = in_body.transform().position() - body->transform().position();
    h.level.seconds(1.0);
    // Both offsets go through the same rotation, which leaves the length of their difference
    // unchanged, so this measures how far the spear shifted beside the body in world axes. Up to
    // half a metre is allowed, where the live fish above had a millimetre.
    EXPECT_LT(
        length(inverse(body->transform().rotation()) * (in_body.transform().position() - body->transform().position()) -
               inverse(body->transform().rotation()) * before),
        0.5f);
    h.level.seconds(5.0);
    EXPECT_FALSE(Hunt::shown(in_body)) << "gone with the body";
}

TEST(HuntFeedback, AHitMarksTheCrosshairAndAKillMarksItMore) {
    Hunt h(2);
    GameObject& marker = *find_object("HitMarker");
    // The marker is found while inactive: it stays in the scene and is switched on and off.
    EXPECT_FALSE(marker.active_self());
    const std::size_t sunfish = h.fish_ahead(kSunfish, 5.0f);
    h.swarm().sim().fish()[sunfish].hitPoints = 1000.0f;
    ASSERT_TRUE(h.swarm().fire_spear(h.eye().position(), h.eye().forward(), 30.0f, 1.0f));
    // Long enough for the spear to arrive and short enough for the mark to be still up; half a
    // second later it has to be gone.
    h.level.seconds(0.25);
    ASSERT_TRUE(marker.active_self());
    EXPECT_EQ(marker.get_component<Image>()->sprite, "hit_marker");
    // Kept because the kill mark below is checked by being larger than this, not against a fixed
    // size.
    const float hit_size = marker.get_component<UiRect>()->offset_max.x;
    // Bursts where it went in: a puff of scales and a dark cloud.
    int bursts = 0;
    // The group also holds idle bursts, so inactive children are skipped and the two active ones
    // are counted.
    for (std::size_t i = 0; i < find_object("StrikeBursts")->child_count(); ++i) {
        const GameObject& b = *find_object("StrikeBursts")->child(i);
        if (!b.active_self()) continue;
        ++bursts;
        EXPECT_LT(length(b.transform().position() - h.swarm().sim().fish()[sunfish].position), 1.0f);
    }
    EXPECT_EQ(bursts, 2);
    h.level.seconds(0.5);
    EXPECT_FALSE(marker.active_self()) << "a hit shows a moment";
    h.fish_ahead(kBluetang, 5.0f);
    ASSERT_TRUE(h.swarm().fire_spear(h.eye().position(), h.eye().forward(), 30.0f, 100.0f));
    h.level.seconds(0.25);
    ASSERT_TRUE(marker.active_self());
    EXPECT_EQ(marker.get_component<Image>()->sprite, "hit_kill");
    EXPECT_GT(marker.get_component<UiRect>()->offset_max.x, hit_size);
    // The kill also reaches the blue tang counter, which shows a multiplication sign and 1. The
    // sunfish was only hit and is not looked for here.
    EXPECT_EQ(ObjectiveDialougVideo::_instance->Bluetang_UI2->child(0)->get_component<Text>()->text,
              "\u00d7"
              "1");
    h.level.seconds(5.0);
    for (std::size_t i = 0; i < find_object("StrikeBursts")->child_count(); ++i) {
        EXPECT_FALSE(find_object("StrikeBursts")->child(i)->active_self()) << "every burst spent";
    }
}

TEST(HuntFeedback, TheCrosshairLooksByWhatTheLevelCounts) {
    // A wanted number of 0 accepts both kinds tried. Otherwise the level's number is one above the
    // kit's: 8 accepts fish 7 but not 3, and 1 accepts fish 0 but not 7. A fish of -1 means
    // nothing is under the crosshair and gives the plain look.
    struct Case {
        int wanted;  // the level's numbering
        int fish;    // the kit's
        Crosshair::Look look;
    };
    // clang-format off
    const Case cases[] = {
        {0, kShark, Crosshair::Look::target},     {0, kBluetang, Crosshair::Look::target},
        {8, kBluetang, Crosshair::Look::target},  {8, kSunfish, Crosshair::Look::wrong},
        {1, kShark, Crosshair::Look::target},     {1, kBluetang, Crosshair::Look::wrong},
        {8, -1, Crosshair::Look::none},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(Crosshair::look_for(c.wanted, c.fish), c.look) << c.wanted << " " << c.fish;
}

TEST(HuntFeedback, TheHealthBarShowsWholePointsLeftAndItsShare) {
    Hunt h(2);
    const HealthBar& bar = *find_component<HealthBar>();
    // 100 less 57.7 leaves 42.3, which reads as 43 in the text while the bar keeps the exact
    // share, 0.423.
    h.diver().apply_damage(57.7f);
    h.level.seconds(kFrame);
    EXPECT_EQ(bar.value->text, "43") << "rounded up: a live diver never reads 0";
    EXPECT_NEAR(bar.fill->anchor_max.x, 0.423f, 1e-3f);
    // More than the 42.3 left, so both the text and the bar must stop at 0 and not go below it.
    h.diver().apply_damage(43.0f);
    h.level.seconds(kFrame);
    EXPECT_EQ(bar.value->text, "0");
    EXPECT_FLOAT_EQ(bar.fill->anchor_max.x, 0.0f);
}

TEST(HuntFeedback, TheSideOfABiteAsTheDiverFacesIt) {
    struct Case {
        Vec3 offset;
        ViewSide side;
    };
    // The larger of the sideways and forward parts decides: 3 across beats 1 ahead, and 4 ahead
    // beats 0.5 across whatever the height. A bite with no offset counts as ahead.
    const Case cases[] = {{{-3, 0, 1}, ViewSide::left},
                          {{3, 0, -1}, ViewSide::right},
                          {{0.5f, 2, 4}, ViewSide::ahead},
                          {{-1, 0, -4}, ViewSide::behind},
                          {{0, 0, 0}, ViewSide::ahead}};
    for (const Case& c : cases) EXPECT_EQ(side_of(c.offset, kWorldRight, kWorldForward), c.side);
}

TEST(HuntFeedback, AChargingSharkOffScreenIsPointedAtFromTheEdge) {
    Hunt h(6);  // sharks that charge
    GameObject& chevron = *find_object("ChargeMarker");
    auto sharks = h.swarm().sim().fish();
    // The search below ends at the first shark and has no other stop, so the level used here must
    // have one.
    std::size_t shark = 0;
    while (sharks[shark].kind != kShark) ++shark;
    for (std::size_t i = 0; i < sharks.size(); ++i) {
        if (i != shark && sharks[i].kind == kShark) sharks[i].alive = false;  // one charge at a time
    }
    struct Case {
        Vec3 local;  // from the eye: right, up, ahead
        bool shown;
        const char* sprite;
        float x, y;  // where on screen (anchor), when shown
    };
    // Sprite numbers go clockwise in eighths of a turn from 0 at the top, so right is 2, down is 4
    // and left is 6. Anchors grow downwards, so a shark overhead sits at y 0.08 and one straight
    // behind at 0.92. One straight ahead is on screen and needs no chevron.
    const Case cases[] = {
        {{0, 0, 12}, false, "", 0, 0},
        {{0, 0, -12}, true, "chevron_4", 0.5f, 0.92f},
        {{-12, 0, 0.5f}, true, "chevron_6", 0.08f, 0.5f},
        {{12, 0, 0}, true, "chevron_2", 0.92f, 0.5f},
        {{0, 20, 1}, true, "chevron_0", 0.5f, 0.08f},
    };
    for (const Case& c : cases) {
        FishBody& f = h.swarm().sim().fish()[shark];
        // Mode and timer are renewed for each case, so the warning cannot run out while the table
        // is worked through.
        f.mode = FishMode::telegraph;
        f.timer = 30.0f;
        // Turns the case's view offset into a world position, the reverse of the inverse rotation
        // used for the spear.
        f.position = h.eye().position() + h.eye().rotation() * c.local;
        h.level.seconds(kFrame);
        // Where the sim swam it in that frame is near enough where it was put.
        EXPECT_EQ(chevron.active_self(), c.shown) << c.local.x << "," << c.local.y << "," << c.local.z;
        if (!c.shown) continue;
        EXPECT_EQ(chevron.get_component<Image>()->sprite, c.sprite);
        const Vec2 at = chevron.get_component<UiRect>()->anchor_min;
        EXPECT_NEAR(at.x, c.x, 0.06f) << c.sprite;
        EXPECT_NEAR(at.y, c.y, 0.06f) << c.sprite;
    }
    h.swarm().sim().fish()[shark].mode = FishMode::calm;
    h.level.seconds(kFrame);
    EXPECT_FALSE(chevron.active_self()) << "no charge, no chevron";
}

TEST(HuntFeedback, HurtTheViewDarkensAndTheBreathComesHardOutOfDangerTheDiverRecovers) {
    Hunt h(2);  // no shark
    const DiverVitals& vitals = *find_component<DiverVitals>();
    GameObject& vignette = *find_object("HurtVignette");
    EXPECT_FALSE(vignette.active_self());
    // Worked out from the threshold so that retuning does not break it: the diver ends ten points
    // under lowHealth. With a threshold of 30 this would be 80 damage, leaving 20.
    h.diver().apply_damage(100.0f - vitals.lowHealth + 10.0f);
    h.level.seconds(0.5);
    EXPECT_TRUE(vitals.hurt());
    EXPECT_TRUE(vignette.active_self());
    EXPECT_GT(vignette.get_component<Image>()->color.a, 0.3f);
    const AudioSource& regulator = *vitals.breathAudio.get();
    ASSERT_NE(regulator.one_shot(), nullptr);
    EXPECT_EQ(regulator.one_shot()->name, "breath_heavy");
    const float hurt_to = h.diver().health;
    // Half a second has run since the damage, so this stops half a second short of the delay.
    h.level.seconds(vitals.regenDelay - 1.0);
    EXPECT_FLOAT_EQ(h.diver().health, hurt_to) << "not yet";
    h.level.seconds(5.0);
    // The gain is given in seconds of recovery, four with half a second either way, so it follows
    // regenRate when that is changed.
    EXPECT_NEAR(h.diver().health, hurt_to + 4.0f * vitals.regenRate, vitals.regenRate * 0.5f);
    h.level.seconds(60.0);
    EXPECT_FLOAT_EQ(h.diver().health, h.diver().maxHealth) << "never past the most";
    EXPECT_FALSE(vitals.hurt());
    EXPECT_FALSE(vignette.active_self());
}

TEST(HuntFeedback, NoRecoveryWhileASharkCharges) {
    Hunt h(6);
    h.diver().apply_damage(50.0f);
    // Clears out the level's sharks so that the one brought back below is the sole cause of
    // danger. No frame runs in between, so the scene does not see them dead.
    for (FishBody& f : h.swarm().sim().fish()) {
        if (f.kind == kShark) f.alive = false;
    }
    auto fish = h.swarm().sim().fish();
    std::size_t shark = 0;
    while (fish[shark].kind != kShark) ++shark;
    fish[shark].alive = true;
    fish[shark].position = h.eye().position() + Vec3{0, 0, 40};
    const float hurt_to = h.diver().health;
    for (int i = 0; i < 20 * 60; ++i) {
        // Turning to charge again and again, never reaching the diver.
        fish[shark].mode = FishMode::telegraph;
        // Topped up to 5 in each pass while a pass uses 1/60 of a second, so the shark stays in
        // its warning and does not go on to attack.
        fish[shark].timer = 5.0f;
        fish[shark].position = h.eye().position() + Vec3{0, 0, 40};
        h.level.seconds(kFrame);
    }
    // Exact equality covers both ways: twenty seconds near the shark neither heal the diver nor
    // hurt him.
    EXPECT_FLOAT_EQ(h.diver().health, hurt_to);
}

}  // namespace
}  // namespace rh
