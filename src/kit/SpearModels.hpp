#pragma once
// The spears, seen. This object holds three groups of models: "InFlight", one per
// spear slot of the hunted swarm, shown where its spear flies and pointing along
// its flight; "Lines", one per slot, the shooting line from the gun's muzzle to a
// tethered spear's tail while it flies; and "Stuck", spears that struck a fish and
// stay in it, twisting with it as it thrashes, going down with its body when it
// died, and working loose from one that lives after a few seconds. Everything is
// hidden while no hunt is on.
#include <array>

#include "kit/ReefEvents.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace rh {

class CreatureDamage;
class CreatureSwarm;

class SpearModels : public Behaviour<SpearModels> {
public:
    static constexpr std::string_view kTypeName = "SpearModels";
    static constexpr std::size_t kStuck = 8;
    static constexpr float kLooseAfter = 3.0f;  // seconds a living fish carries the spear
    static constexpr float kTipPast = 0.3f;     // metres the tip stands out past where it struck

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct StuckSpear {
        Ref<CreatureDamage> fish;
        Vec3 offset;  // the spear's middle, in the fish's own space
        Quat turn;    // and its heading
        float since = 0.0f;
        bool used = false;
    };
    void stick(const CreatureSwarm& swarm, const Strike& strike);
    void show_flying(const CreatureSwarm& swarm);
    void show_stuck();
    void hide_all();
    GameObject* group(std::string_view name) const;

    std::array<StuckSpear, kStuck> stuck_{};
    std::size_t next_ = 0;
    EventCursor strikes_;
    const CreatureSwarm* swarm_ = nullptr;
};

}  // namespace rh
