#pragma once
// The scene-facing side of the reef simulation: sits on a level's fish group,
// takes every child fish (with its CreatureDamage) into the simulation when the
// group first wakes, steps it each physics step, puts each fish's transform
// where the simulation swam it, and hands the simulation's kills to the fishes'
// death steps and its bites to the diver's damage step. What the player should
// see and hear of it (the blows, the bites, the charges) it keeps as events.
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/BindFlag.hpp"
#include "kit/ReefEvents.hpp"
#include "kit/DiveTally.hpp"
#include "kit/ReefSim.hpp"

namespace rh {

class PlayerCharacter;

class CreatureSwarm : public Behaviour<CreatureSwarm> {
public:
    static constexpr std::string_view kTypeName = "CreatureSwarm";

    // The swarm being hunted now (the player's weapons aim into it); empty between hunts.
    static Ref<CreatureSwarm> current;

    // Fields, each declared once: type, name, initial value.
#define CREATURESWARM_FIELDS(X)                                                       \
    X(bool, sharksAttack, false) /* Shark levels: sharks charge and bite the diver */ \
    X(Ref<GameObject>, diver)    /* the player object; the camera (its first child) is the eye */
    RH_LIVE_FIELDS(CREATURESWARM_FIELDS)
#undef CREATURESWARM_FIELDS

    // Whose accounting every death step here reports to: the level the fish are hunted in.
    ListenerRef<FishDeathListener> level;
    ReefBounds bounds;  // the level's water, which the fish keep inside
    std::vector<Sphere> rocks;
    FishTraitTable traits = default_fish_traits();  // the data's sizes, speeds and hit points
    // Played from the fish itself, on its own audio source: a spear or knife striking a fish
    // that lives on, a shark turning to charge and then rushing in, its bite, a net catching
    // a fish, a fish darting off (once a school at a time).
    const AudioClip* hitSnd = nullptr;
    const AudioClip* chargeSnd = nullptr;
    const AudioClip* rushSnd = nullptr;
    const AudioClip* biteSnd = nullptr;
    const AudioClip* netSnd = nullptr;  // a net falling over the fish
    const AudioClip* fleeSnd = nullptr;
    static constexpr float kFleeSoundGap = 1.5f;  // seconds between one school's flight sounds

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool fire_spear(Vec3 origin, Vec3 direction, float speed, float damage, SpearFlight flight = {},
                    bool tethered = false, std::optional<Vec3> shown_from = std::nullopt);
    // A knife sweep; true when it struck a fish.
    bool melee(Vec3 eye, Vec3 forward, float reach, float damage, float backstab_factor);
    bool backstab_possible(Vec3 eye, Vec3 forward, float reach) const;
    // A scripted hit and a scripted kill of the fish at a simulation index; a death runs its
    // death step before these return, as a spear's or the knife's does within its step.
    void damage_fish(std::int32_t index, float amount);
    void kill_fish(std::int32_t index);

    // The dive's spears, hits and kills so far.
    const DiveTally& tally() const { return tally_; }

    ReefSim& sim() { return sim_; }
    const ReefSim& sim() const { return sim_; }
    const ReefEvents& events() const { return events_; }
    // Fish of a kind (the kit's numbering) that have died in this hunt, by any blow.
    int killed_of(int kind) const {
        return kind >= 0 && kind < static_cast<int>(kFishKindCount)
                   ? tally_.by_kind[static_cast<std::size_t>(kind)].count
                   : 0;
    }
    // The fish's damage component for a simulation index (nullptr once destroyed).
    CreatureDamage* creature(std::size_t index) const;

    void reflect(FieldVisitor& v) override;
    static void reset_statics();

private:
    void bind();
    void report_kills();
    void note_hit(const FishHit& hit);
    void note_bites();
    void note_mode(std::size_t index, FishMode was, FishMode now);
    void pose(std::size_t index, const FishBody& body) const;
    void sound_from(std::size_t index, const AudioClip* clip) const;
    DiverView diver_view() const;

    ReefSim sim_;
    std::vector<Ref<CreatureDamage>> creatures_;
    std::vector<FishMode> modes_;     // each fish's mode the step before, to hear a charge begin
    std::vector<float> school_fled_;  // per school: the game time its last flight was heard
    ReefEvents events_;
    BindFlag bound_;
    DiveTally tally_;
};

}  // namespace rh
