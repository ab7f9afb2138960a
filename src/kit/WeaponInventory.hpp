#pragma once
// The kit's weapon slots: which weapon is in hand and whether a switch runs.
#include "platform/Component.hpp"
#include "kit/WeaponUnit.hpp"

namespace rh {

class WeaponInventory : public Behaviour<WeaponInventory> {
public:
    static constexpr std::string_view kTypeName = "WeaponInventory";

    int currentWeaponIndex = 0;  // 0: no weapon in hand
    float switchStartTime = -10.0f;
    bool isSwitching = false;
    Ref<WeaponUnit> currentWeaponUnit;

    void reflect(FieldVisitor& v) override {
        RH_FIELD(v, currentWeaponIndex);
        RH_FIELD(v, switchStartTime);
        RH_FIELD(v, isSwitching);
        RH_FIELD(v, currentWeaponUnit);
    }
};

}  // namespace rh
