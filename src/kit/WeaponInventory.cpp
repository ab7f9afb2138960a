/*
 * Keeps one weapon model active under weaponsRoot and tells the diver's other components which it
 * is. FixedUpdate turns fresh presses into a wanted slot, and select does the actual change:
 * models, switch timer, PlayerCharacter and WeaponView together. Sprint posing comes last, so it
 * already works on a weapon chosen in the same step.
 */
#include "kit/WeaponInventory.hpp"

#include "kit/PlayerCharacter.hpp"
#include "platform/Animation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace rh {

void WeaponInventory::Start() { bind(); }

// Runs from Start, or earlier if select or FixedUpdate is called first. Copying the present slot
// presses means a key already held down at this moment does not count as a new choice.
void WeaponInventory::bind() {
    bound_ = true;
    input_.bind(game_object());
    sights_ = get_component<WeaponView>();
    const KitInput& in = input_.current();
    for (int i = 0; i < 10; ++i) last_slot_[i] = in.slotPress[i];
}

// Finds the nearest rank beyond the current one, and also the far end of the order to wrap to.
// With slots 1, 3 and 5, a step of +1 from 3 gives 5; from 5 nothing ranks higher, so it gives 1.
// With no weapons to choose from, the current index comes back unchanged.
int WeaponInventory::neighbour_slot(int step) const {
    const GameObject* root = weaponsRoot.get();
    if (root == nullptr) return currentWeaponIndex;
    // Slots in order 1…9 then 0, as the keys run.
    auto rank = [](int slot) { return slot == 0 ? 10 : slot; };
    int best = -1, best_rank = step > 0 ? 99 : -1, wrap = -1, wrap_rank = step > 0 ? 99 : -1;
    const int here = rank(currentWeaponIndex);
    for (std::size_t i = 0; i < root->child_count(); ++i) {
        const WeaponUnit* w = root->child(i)->get_component<WeaponUnit>();
        if (w == nullptr) continue;
        const int r = rank(w->weaponSlot);
        if (step > 0) {
            if (r > here && r < best_rank) best = w->weaponSlot, best_rank = r;
            if (r < wrap_rank) wrap = w->weaponSlot, wrap_rank = r;
        } else {
            if (r < here && r > best_rank) best = w->weaponSlot, best_rank = r;
            if (r > wrap_rank) wrap = w->weaponSlot, wrap_rank = r;
        }
    }
    return best >= 0 ? best : (wrap >= 0 ? wrap : currentWeaponIndex);
}

// First means first in child order, not the lowest slot. Bare hands are passed over even if they
// strike.
int WeaponInventory::melee_slot() const {
    const GameObject* root = weaponsRoot.get();
    for (std::size_t i = 0; root != nullptr && i < root->child_count(); ++i) {
        const WeaponUnit* w = root->child(i)->get_component<WeaponUnit>();
        if (w != nullptr && !w->isUnarmed && w->strikes()) return w->weaponSlot;
    }
    return -1;
}

// The weapon is looked up before anything changes, so a failed call leaves the current one in
// hand. If two children share a slot, the first wins.
bool WeaponInventory::select(int slot) {
    if (!bound_) bind();
    GameObject* root = weaponsRoot.get();
    if (root == nullptr) return false;
    WeaponUnit* chosen = nullptr;
    for (std::size_t i = 0; i < root->child_count(); ++i) {
        GameObject* model = root->child(i);
        WeaponUnit* w = model->get_component<WeaponUnit>();
        if (w != nullptr && w->weaponSlot == slot && chosen == nullptr) chosen = w;
    }
    if (chosen == nullptr) return false;
    // Comparing objects rather than slots keeps a second weapon with the same slot hidden.
    for (std::size_t i = 0; i < root->child_count(); ++i) {
        GameObject* model = root->child(i);
        model->set_active(model == &chosen->game_object());
    }
    // The weapon the diver starts with is already up; later choices take their switch time.
    const bool first = currentWeaponIndex == 0;
    // Choosing the same slot again keeps the remembered one. Going from 1 to 3 remembers 1, and
    // swapping back then remembers 3.
    if (currentWeaponIndex != slot) previous_slot_ = currentWeaponIndex;
    currentWeaponIndex = slot;
    currentWeaponUnit = chosen;
    if (!first) {
        switchStartTime = Time::time();
        isSwitching = true;
    }
    // Clears what was left from the last time this weapon was in hand, so it does not come up
    // firing or half charged.
    chosen->isFiring = false;
    chosen->chargeFactor = 0.0f;
    if (PlayerCharacter* pc = get_component<PlayerCharacter>()) pc->currentWeaponUnit = chosen;
    if (WeaponView* sights = sights_.get()) {
        sights->gun = chosen->game_object();
        sights->gunObj = chosen->game_object();
        sights->WeaponUnitComponent = chosen;
        sights->reloading = false;
    }
    return true;
}

void WeaponInventory::FixedUpdate() {
    if (!bound_) bind();
    const float t = Time::time();
    if (const WeaponUnit* w = currentWeaponUnit.get()) {
        // The longer time counts: with a switchDuration of 0.35 and a readyDuration of 0.6, the
        // switch lasts 0.6 seconds.
        isSwitching = t < switchStartTime + std::max(switchDuration, w->readyDuration);
    } else {
        isSwitching = false;
    }
    const KitInput& in = input_.current();
    // Later checks overwrite earlier ones, so previous beats next, and both beat a slot key.
    int wanted = -1;
    for (int i = 0; i < 10; ++i) {
        const bool now = in.slotPress[i];
        if (now && !last_slot_[i]) wanted = i;
        last_slot_[i] = now;
    }
    const bool next = in.selectNextPress || in.dpadRightPress || in.mouseWheel > 0.0f;
    const bool prev = in.selectPrevPress || in.dpadLeftPress || in.mouseWheel < 0.0f;
    if (next && !last_next_) wanted = neighbour_slot(+1);
    if (prev && !last_prev_) wanted = neighbour_slot(-1);
    last_next_ = next;
    last_prev_ = prev;
    // D-pad down swaps back to the weapon held before.
    if (in.dpadDownPress && previous_slot_ != 0) wanted = previous_slot_;
    // Skipping the slot already in hand keeps a repeated press from restarting the switch time.
    if (wanted >= 0 && wanted != currentWeaponIndex) select(wanted);
    pose_for_sprint(Time::delta_time());
}

void WeaponInventory::pose_for_sprint(float dt) {
    const WeaponUnit* w = currentWeaponUnit.get();
    Animation* anim = w != nullptr ? w->get_component<Animation>() : nullptr;
    const PlayerMotor* motor = get_component<PlayerMotor>();
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (anim == nullptr || !(dt > 0.0f)) return;
    const bool sprinting = motor != nullptr && motor->sprintRunning;
    // The weapon's own sprint state runs to its end while sprinting and back to the start after.
    const char* own = w->pistolSprintPose ? "PistolSprinting" : "RifleSprinting";
    // Both states are moved, so the one that isn't this weapon's own runs back to its start. A
    // state 0.5 seconds long at speed 1 takes 25 steps of 0.02 to run through.
    for (const char* name : {"PistolSprinting", "RifleSprinting"}) {
        AnimationState* s = anim->state(name);
        if (s == nullptr) continue;
        const bool up = sprinting && std::string_view(name) == own;
        s->time = move_towards(s->time, up ? s->length : 0.0f, dt * std::max(0.0f, s->speed));
    }
}

}  // namespace rh
