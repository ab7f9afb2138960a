/*
 * Turns presses of the held net control into throws and keeps the count of nets left. FixedUpdate
 * finds the press, asks can_throw, and launches through the current swarm's simulation. Update
 * then carries a changed count to the captions and button, so the interface is written only when
 * the number differs.
 */
#include "kit/NetThrower.hpp"

#include <cstdio>

#include "kit/CreatureSwarm.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
constexpr float kThrowAhead = 0.5f;  // metres in front of the eye a net leaves
}

void NetThrower::Start() {
    bind();
    // Negative means not set yet; a count already given, even 0, is kept.
    if (netsLeft < 0) netsLeft = count;
}

void NetThrower::bind() {
    bound_ = true;
    input_.bind(game_object());
}

bool NetThrower::can_throw(float t) const {
    const PlayerCharacter* player = get_component<PlayerCharacter>();
    if (player != nullptr && (player->dead() || player->restarting)) return false;
    // With an interval of 1, a throw at 5 seconds allows the next from 6.
    return netsLeft > 0 && t >= last_throw_ + throwInterval && eye.get() != nullptr &&
           CreatureSwarm::current.get() != nullptr;
}

void NetThrower::FixedUpdate() {
    if (!bound_) bind();
    if (!(Time::delta_time() > 0.0f)) return;
    // One net a press: the button's pulse and a held key both count once.
    const bool held = input_.current().grenadeHold;
    const bool pressed = held && !was_held_;
    // Stored before can_throw is asked, so a refused press is spent and holding the key on does
    // not throw later.
    was_held_ = held;
    const float t = Time::time();
    if (!pressed || !can_throw(t)) return;
    const Transform& from = eye->transform();
    const Vec3 forward = from.forward();
    // A throw the simulation refuses costs no net and starts no pause.
    if (!CreatureSwarm::current->sim().throw_net(from.position() + forward * kThrowAhead, forward, net)) return;
    netsLeft -= 1;
    last_throw_ = t;
    if (AudioSource* audio = throwAudio.get(); audio != nullptr && throwSnd != nullptr) audio->play_one_shot(throwSnd);
}

void NetThrower::Update() {
    // shown_ starts at -2, which matches neither the unset -1 nor a real count, so the first frame
    // fills the labels.
    if (netsLeft == shown_) return;
    shown_ = netsLeft;
    char caption[24];
    if (Text* label = countLabel.get()) {
        std::snprintf(caption, sizeof caption, "Net %d", std::max(0, netsLeft));
        label->set_text(caption);
    }
    if (Text* label = hudLabel.get()) {
        std::snprintf(caption, sizeof caption, "Nets %d", std::max(0, netsLeft));
        label->set_text(caption);
    }
    if (Button* b = button.get()) b->interactable = netsLeft > 0;
}

void NetThrower::reflect(FieldVisitor& v) {
    reflect_fields(v);
    // The net's rules, under the names the weapons data gives them.
    v.field("speed", net.speed);
    v.field("openAfter", net.openAfter);
    v.field("radius", net.radius);
    v.field("holdSeconds", net.holdSeconds);
    v.field("drag", net.drag);
    v.field("drop", net.drop);
}

}  // namespace rh
