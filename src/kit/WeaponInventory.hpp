#pragma once
// The kit's weapon slots: which weapon is in hand and whether a switch runs.
// Each step it reads the slot, next/previous, wheel and d-pad presses and puts
// the chosen weapon in hand, telling the weapon view which model to place.
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "kit/BindFlag.hpp"
#include "kit/KitInput.hpp"
#include "kit/WeaponUnit.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class WeaponInventory : public Behaviour<WeaponInventory> {
public:
    static constexpr std::string_view kTypeName = "WeaponInventory";

    // Fields, each declared once: type, name, initial value.
#define WEAPONINVENTORY_FIELDS(X)                                               \
    X(int, currentWeaponIndex, 0) /* 0: no weapon in hand */                    \
    X(float, switchStartTime, -10.0f)                                           \
    X(bool, isSwitching, false)                                                 \
    X(Ref<WeaponUnit>, currentWeaponUnit)                                       \
    /* The object whose children are the weapon models, one WeaponUnit each. */ \
    X(Ref<GameObject>, weaponsRoot)                                             \
    X(float, switchDuration, 0.35f) /* seconds a weapon takes to come up */
    RH_LIVE_FIELDS(WEAPONINVENTORY_FIELDS)
#undef WEAPONINVENTORY_FIELDS

    void Start() override;
    void FixedUpdate() override;
    // Puts the weapon of that slot in hand; false when no weapon has that slot.
    bool select(int slot);
    // Slot of the next (+1) or previous (−1) weapon in slot order, wrapping round.
    int neighbour_slot(int step) const;
    // Slot of the first blade (a weapon that strikes instead of firing), or −1.
    int melee_slot() const;

private:
    void bind();
    // Runs the weapon model's sprint states ("PistolSprinting", "RifleSprinting") with the motor's sprint.
    void pose_for_sprint(float dt);
    InputReader input_;
    bool last_slot_[10] = {};
    bool last_next_ = false, last_prev_ = false;
    int previous_slot_ = 0;
    Ref<WeaponView> sights_;  // the weapon view on this object, told which weapon to place
    BindFlag bound_;
};

}  // namespace rh
