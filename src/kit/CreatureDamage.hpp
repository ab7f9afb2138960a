#pragma once
// One per fish: its kind, its hit points and the death step that reports the kill.
#include "platform/Component.hpp"
#include "kit/FishKinds.hpp"

namespace rh {

class CreatureDamage : public Behaviour<CreatureDamage> {
public:
    static constexpr std::string_view kTypeName = "CreatureDamage";

    // The kit's own numbering of the fish kinds.
    enum class Kind : int {
        shark = 0, baracuda, mantaray, sunfish, tunafish, stonefish, napolean, bluetang, eel
    };
    static constexpr int kKindCount = static_cast<int>(kFishKindCount);
    static_assert(static_cast<int>(Kind::eel) + 1 == kKindCount, "one kit kind per row of the kinds table");

    // The level's part of a death: record the kind, light its marker, count the kill.
    static void (*report_death)(CreatureDamage& fish);

    Kind kind = Kind::shark;
    float hitPoints = 100.0f;
    // The school the fish swims with and the area it keeps to.
    int school = 0;
    Vec3 schoolCentre{};
    float schoolRadius = 4.0f;
    // The dead-body model spawned in the fish's place (a template; none: no body).
    Ref<GameObject> deadBody;

    // Hit points never go below 0; the first drop to 0 is the death step, run once.
    void apply_damage(float amount);
    void die() { apply_damage(hitPoints > 0.0f ? hitPoints : 1.0f); }
    bool dead() const { return dead_; }
    // The kind as the level numbers it (its own value plus 1).
    int killFishType() const { return kill_of_fish_kind(static_cast<int>(kind)); }
    const FishKind& info() const { return kFishKinds[static_cast<std::size_t>(kind)]; }

    void reflect(FieldVisitor& v) override;
    static void reset_statics();

private:
    bool dead_ = false;
};

}  // namespace rh
