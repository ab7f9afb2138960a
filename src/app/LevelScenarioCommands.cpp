// Scenario lines of the level: fish killed through their damage step, the
// player's death, the volumes the sound settings set, and the reef staged for a
// look: a fish put in front of the diver, a shark sent to charge from one side.
#include <cmath>
#include <vector>

#include "app/Game.hpp"
#include "app/ScenarioCommands.hpp"
#include "app/ScenarioRunner.hpp"
#include "level/LevelModels.hpp"
#include "platform/Audio.hpp"
#include "platform/Scene.hpp"
#include "kit/CreatureDamage.hpp"
#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "content/LevelData.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

namespace {

using namespace grammar;

constexpr std::string_view kKillWords =
    "shark|baracuda|mantaray|sunfish|tunafish|stonefish|napolean|bluetang|eel|target|wrong|any";

// The words begin with the kinds table's names, in its order.
constexpr bool kill_words_follow_the_table() {
    std::size_t at = 0;
    for (const FishKind& k : kFishKinds) {
        if (kKillWords.substr(at, k.name.size()) != k.name || kKillWords[at + k.name.size()] != '|') return false;
        at += k.name.size() + 1;
    }
    return true;
}
static_assert(kill_words_follow_the_table());

bool wanted_by(const LevelModels& level, const CreatureDamage& fish) {
    return level.counts(static_cast<LevelModels::killFishType>(fish.killFishType()));
}

bool matches(const std::string& kind, const LevelModels& level, const CreatureDamage& fish) {
    if (kind == "any") return true;
    if (kind == "target") return wanted_by(level, fish);
    if (kind == "wrong") return !wanted_by(level, fish);
    const auto named = creature_kind_named(kind);
    return named && *named == fish.kind;
}

// The live, active fish of the level being hunted that fit a kill word; a failed check when
// no level is being played.
Check live_fish(const std::string& kind, std::vector<CreatureDamage*>& prey) {
    auto* level = find_component<LevelModels>();
    if (level == nullptr || !level->is_active_and_enabled()) return Check::fail("a level being played", "none");
    GameObject* group = level->enemies.get();
    if (group == nullptr || !group->active_in_hierarchy()) return Check::fail("an active fish group", "none");
    for (std::size_t i = 0; i < group->child_count(); ++i) {
        GameObject* fish = group->child(i);
        auto* damage = fish != nullptr ? fish->get_component<CreatureDamage>() : nullptr;
        if (damage != nullptr && fish->active_in_hierarchy() && !damage->dead() && matches(kind, *level, *damage)) {
            prey.push_back(damage);
        }
    }
    return Check::ok();
}

Check kill(ScenarioRunner&, const ScenarioCommand& c) {
    const std::string& kind = c.args[0];
    const long long wanted = c.args.size() > 1 ? *parse_integer(c.args[1]) : 1;
    std::vector<CreatureDamage*> prey;
    if (Check found = live_fish(kind, prey); !found.holds) return found;
    if (static_cast<long long>(prey.size()) < wanted) {
        return Check::fail(std::to_string(wanted) + " live " + kind + " fish", std::to_string(prey.size()));
    }
    for (long long i = 0; i < wanted; ++i) prey[static_cast<std::size_t>(i)]->die();
    return Check::ok();
}

// The diver's eye and the swarm the fish swim in, for staging the reef round them.
struct Stage {
    CreatureSwarm* swarm = nullptr;
    const Transform* eye = nullptr;
};
Check stage(Stage& s) {
    auto* player = find_component<PlayerCharacter>();
    const LookController* look = player != nullptr ? player->LookControllerComponent.get() : nullptr;
    s.swarm = CreatureSwarm::current.get();
    if (look == nullptr || s.swarm == nullptr) return Check::fail("a diver hunting", "none");
    s.eye = &look->transform();
    return Check::ok();
}

// Puts a fish of the simulation at a place, heading one way, calm (a shark: not about to charge).
void set_fish(CreatureSwarm& swarm, const CreatureDamage& fish, Vec3 at, Vec3 heading, FishMode mode, float timer) {
    for (std::size_t i = 0; i < swarm.sim().fish().size(); ++i) {
        if (swarm.creature(i) != &fish) continue;
        FishBody& body = swarm.sim().fish()[i];
        body.position = at;
        body.forward = normalized(heading);
        body.velocity = {};
        body.mode = mode;
        body.timer = timer;
    }
}

Check fish_ahead(ScenarioRunner& runner, const ScenarioCommand& c) {
    Stage s;
    if (Check ready = stage(s); !ready.holds) return ready;
    std::vector<CreatureDamage*> prey;
    if (Check found = live_fish(c.args[0], prey); !found.holds) return found;
    if (prey.empty()) return Check::fail("a live " + c.args[0] + " fish", "none");
    const float metres = static_cast<float>(*parse_number(c.args[1]));
    // Crossing the view, side-on, as a fish is best shot; too far into its calm to flee at once.
    set_fish(*s.swarm, *prey.front(), s.eye->position() + s.eye->forward() * metres, s.eye->right(), FishMode::calm,
             60.0f);
    runner.run_frames(1);
    return Check::ok();
}

Check shark_charge(ScenarioRunner& runner, const ScenarioCommand& c) {
    Stage s;
    if (Check ready = stage(s); !ready.holds) return ready;
    std::vector<CreatureDamage*> sharks;
    if (Check found = live_fish("shark", sharks); !found.holds) return found;
    if (sharks.empty()) return Check::fail("a live shark", "none");
    const std::string& side = c.args[0];
    Vec3 flat_forward = s.eye->forward(), flat_right = s.eye->right();
    flat_forward.y = flat_right.y = 0.0f;
    const Vec3 way = side == "left"    ? -flat_right
                     : side == "right" ? flat_right
                     : side == "ahead" ? flat_forward
                                       : -flat_forward;
    const float metres = static_cast<float>(*parse_number(c.args[1]));
    const Vec3 at = s.eye->position() + normalized(way) * metres;
    const CreatureDamage& shark = *sharks.front();
    const float warning = s.swarm->sim().traits_of(static_cast<int>(shark.kind)).telegraphSeconds;
    // Turning to the diver: the warning, then the rush.
    set_fish(*s.swarm, shark, at, s.eye->position() - at, FishMode::telegraph, warning);
    runner.run_frames(1);
    return Check::ok();
}

Check player_die(ScenarioRunner&, const ScenarioCommand&) {
    auto* player = find_component<PlayerCharacter>();
    if (player == nullptr || !player->is_active_and_enabled()) return Check::fail("a player character", "none");
    if (player->dead()) return Check::fail("a live player", "dead already");
    player->apply_damage(player->health);
    return Check::ok();
}

Check volume_is(double got, const std::string& want) {
    if (std::fabs(got - *parse_number(want)) <= 1e-6) return Check::ok();
    return Check::fail(want, Check::number(got));
}

// The master volume is the engine's; the music channel belongs to the sound manager.
Check volume(ScenarioRunner&, const std::vector<std::string>& body) {
    if (body[0] == "master") return volume_is(AudioListener::volume(), body[1]);
    SoundManager_Script* sound = SoundManager_Script::_instance.get();
    const AudioSource* music = sound != nullptr ? sound->channel(SoundManager_Script::kMusicChannel) : nullptr;
    if (music == nullptr) return Check::fail("a sound manager with a music channel", "none");
    return volume_is(static_cast<double>(music->volume), body[1]);
}

}  // namespace

void add_level_scenario_lines(ScenarioVocabulary& v) {
    v.add({"kill",
           {at_least(
               1, {words(kKillWords, "a fish kind, target, wrong or any"), whole("a number of fish", 1, kMaxCount)})},
           kill});
    v.add({"player-die", {exactly({})}, player_die});
    v.add({"fish-ahead",
           {exactly({words(kKillWords, "a fish kind, target, wrong or any"), number("metres ahead", 0.5, 200)})},
           fish_ahead});
    v.add({"shark-charge", {exactly({words("left|right|ahead|behind"), number("metres away", 1, 200)})}, shark_charge});
    v.add(ScenarioExpectation{
        "volume", {exactly({words("master|music"), number("a volume", 0, kMaxMagnitude)})}, volume});
}

}  // namespace rh
