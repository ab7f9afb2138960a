// The bob profile stage of the Ironsights step: five amounts glide towards the
// current profile and go, with the step rates, to the two head-bob components.
#include "player/Ironsights.hpp"

namespace rh {

namespace {

struct Profile {
    float horizontal, vertical, pitch, roll, yaw, speed;
};

struct Amounts {
    float& gb;
    float& hb;
    float& hp;
    float& hr;
    float& hy;

    // The translation amounts move at rate, the angle amounts at 1.5 × rate.
    void drive(float gb_to, float hb_to, const Profile& p, float roll_to, float sdt) {
        gb = move_towards(gb, gb_to, sdt * 0.5f);
        hb = move_towards(hb, hb_to, sdt * 0.5f);
        hp = move_towards(hp, p.pitch, sdt * 0.75f);
        hr = move_towards(hr, roll_to, sdt * 0.75f);
        hy = move_towards(hy, p.yaw, sdt * 0.75f);
    }
    void decay(float sdt) {
        gb = move_towards(gb, 0.0f, sdt);
        hb = move_towards(hb, 0.0f, sdt);
        hp = move_towards(hp, 0.0f, 2.0f * sdt);
        hr = move_towards(hr, 0.0f, 2.0f * sdt);
        hy = move_towards(hy, 0.0f, 2.0f * sdt);
    }
};

void set_rates(HeadBobVertical& v, HeadBobHorizontal& h, float speed, bool swimming) {
    v.stepRate = swimming ? speed * 0.5f : speed;
    h.stepRate = swimming ? speed * 0.25f : speed * 0.5f;
}

}  // namespace

void Ironsights::bob_profiles(const Parts& p, BobFamily family, float sdt) {
    const Profile walk{WalkHorizontalBobAmount, WalkVerticalBobAmount, WalkBobPitchAmount,
                       WalkBobRollAmount,       WalkBobYawAmount,      WalkBobSpeed};
    const Profile crouch{CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount,
                         CrouchBobRollAmount,       CrouchBobYawAmount,      CrouchBobSpeed};
    const Profile prone{ProneHorizontalBobAmount, ProneVerticalBobAmount, ProneBobPitchAmount,
                        ProneBobRollAmount,       ProneBobYawAmount,      ProneBobSpeed};
    const Profile aim{ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount,
                      ZoomBobRollAmount,       ZoomBobYawAmount,      ZoomBobSpeed};
    const Profile sprint{SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount,
                         SprintBobRollAmount,       SprintBobYawAmount,      SprintBobSpeed};
    const PlayerMotor& m = p.motor;
    HeadBobVertical& v = p.bobV;
    HeadBobHorizontal& h = p.bobH;
    Amounts a{GBamt, HBamt, HPamt, HRamt, HYamt};

    // In the water the diver is carried as on the sand: swimming takes the walk row with its
    // swimming changes; only out of the water (a kit that leaves it) does the bob die away.
    const bool carried = m.onGround || m.isSwimming;
    switch (family) {
        case BobFamily::stance:
            if (!carried) {
                a.decay(sdt);
            } else if (!m.isCrouched && !m.isProne && m.currentEyeHeight >= m.standingEyeHeight) {
                const float roll = m.isSwimming ? 2.0f * walk.roll : walk.roll;
                a.drive(walk.vertical, walk.horizontal, walk, roll, sdt);
                set_rates(v, h, walk.speed, m.isSwimming);
            } else if (m.isCrouched) {
                a.drive(crouch.vertical, crouch.horizontal, crouch, crouch.roll, sdt);
                set_rates(v, h, crouch.speed, false);
            } else if (m.isProne) {
                a.drive(prone.vertical, prone.horizontal, prone, prone.roll, sdt);
                set_rates(v, h, prone.speed, false);
            }
            // A lowered eye without crouch or prone keeps what the earlier steps left.
            break;
        case BobFamily::running:
            if (carried) {
                a.drive(sprint.horizontal, sprint.vertical, sprint, sprint.roll, sdt);
            } else {
                a.decay(sdt);
            }
            set_rates(v, h, sprint.speed, m.isSwimming);
            break;
        case BobFamily::aim:
            a.drive(aim.horizontal, aim.vertical, aim, aim.roll, sdt);
            set_rates(v, h, aim.speed, m.isSwimming);
            break;
        case BobFamily::hold: break;
    }

    // The translation amounts swap axes between the ground family and the others.
    const float scale = sdt * 100.0f;
    const bool ground = family == BobFamily::stance;
    v.stepAmount = scale * (ground ? GBamt : HBamt);
    h.stepAmount = scale * (ground ? HBamt : GBamt);
    v.rollAmount = scale * HRamt;
    v.yawAmount = scale * HYamt;
    v.pitchAmount = scale * HPamt;
}

}  // namespace rh
