#pragma once
// The input state the kit reads each step, bound by field name to the rig's
// input mapping (which sits above the kit). Unbound fields read false / 0.
#include "kit/FieldLink.hpp"
#include "platform/GameObject.hpp"

namespace rh {

struct KitInput {
    FieldLink<bool> fireHold, zoomHold, jumpHold, crouchHold, proneHold, sprintHold, reloadPress, meleePress,
        grenadeHold;
    FieldLink<bool> leanLeftHold, leanRightHold;
    FieldLink<bool> selectNextPress, selectPrevPress, dpadLeftPress, dpadRightPress, dpadDownPress;
    FieldLink<bool> slotPress[10];  // index = slot number (selectWeap0Press … selectWeap9Press)
    FieldLink<float> moveX, moveY, lookX, lookY, mouseWheel;
    BindFlag bound;

    // Binds to the input mapping on `object` (the component named "InputControl").
    void bind(GameObject& object) {
        Component* input = nullptr;
        for (const auto& c : object.components()) {
            if (c->type_name() == "InputControl") input = c.get();
        }
        fireHold.bind(input, "fireHold");
        zoomHold.bind(input, "zoomHold");
        jumpHold.bind(input, "jumpHold");
        crouchHold.bind(input, "crouchHold");
        proneHold.bind(input, "proneHold");
        sprintHold.bind(input, "sprintHold");
        reloadPress.bind(input, "reloadPress");
        meleePress.bind(input, "meleePress");
        grenadeHold.bind(input, "grenadeHold");
        leanLeftHold.bind(input, "leanLeftHold");
        leanRightHold.bind(input, "leanRightHold");
        selectNextPress.bind(input, "selectNextPress");
        selectPrevPress.bind(input, "selectPrevPress");
        dpadLeftPress.bind(input, "xboxDpadLeftPress");
        dpadRightPress.bind(input, "xboxDpadRightPress");
        dpadDownPress.bind(input, "xboxDpadDownPress");
        static constexpr std::string_view kSlots[10] = {
            "selectWeap0Press", "selectWeap1Press", "selectWeap2Press", "selectWeap3Press", "selectWeap4Press",
            "selectWeap5Press", "selectWeap6Press", "selectWeap7Press", "selectWeap8Press", "selectWeap9Press"};
        for (int i = 0; i < 10; ++i) slotPress[i].bind(input, kSlots[i]);
        moveX.bind(input, "moveX");
        moveY.bind(input, "moveY");
        lookX.bind(input, "lookX");
        lookY.bind(input, "lookY");
        mouseWheel.bind(input, "mouseWheel");
        bound = input != nullptr;
    }
};

}  // namespace rh
