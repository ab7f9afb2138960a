#pragma once
// The player of the first-person kit: aiming and backstab state, hit points,
// the restart flag and the deadzone-aim flags the weapon view writes, the
// weapon in hand, the crosshair, and the controls the kit reads each step.
#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/Ui.hpp"
#include "kit/BindFlag.hpp"
#include "kit/DeathReports.hpp"
#include "kit/KitInput.hpp"
#include "kit/LookController.hpp"
#include "kit/PlayerMotor.hpp"
#include "kit/WeaponInventory.hpp"
#include "kit/WeaponUnit.hpp"
#include "kit/WeaponView.hpp"

namespace rh {

class PlayerCharacter : public Behaviour<PlayerCharacter> {
public:
    static constexpr std::string_view kTypeName = "PlayerCharacter";
    static constexpr double kFailDelay = 2.0;  // scaled seconds from death to the fail dialog

    // Fields, each declared once: type, name, initial value.
#define PLAYERCHARACTER_FIELDS(X)                                                                              \
    X(float, health, 100.0f)                                                                                   \
    X(bool, isZoomed, false)                                                                                   \
    X(bool, backstabReady, false)                                                                              \
    X(bool, restarting, false)                                                                                 \
    X(Ref<WeaponUnit>, currentWeaponUnit)                                                                      \
    X(Ref<WeaponInventory>, WeaponInventoryComponent)                                                          \
    /* The weapon view's placement and pivot, through the kit's side of them (the view sits above the kit). */ \
    X(Ref<WeaponView>, IronsightsComponent)                                                                    \
    X(Ref<WeaponPivotView>, WeaponPivotComponent)                                                              \
    X(Ref<Image>, crosshairImage)                                                                              \
    /* How the zoom input is read (0 hold, 1 toggle, 2 both); mirrored from the weapon view each step. */      \
    X(int, zoomMode, 2)                                                                                        \
    X(Ref<LookController>, LookControllerComponent)                                                            \
    X(int, shotsFired, 0)  /* spears that left a gun this dive */                                              \
    X(int, strikesMade, 0) /* knife strikes this dive */                                                       \
    /* The speargun's report and its reload; skipped while either is missing. */                               \
    X(Ref<AudioSource>, weaponAudio)                                                                           \
    /* The spear leaves along the weapon (free aim, a weapon leading the look): the crosshair follows it. */   \
    X(bool, crosshairFollowsWeapon, false)                                                                     \
    /* The weapon lowered out of the way (the holster press; reaching for it raises it): he swims faster. */   \
    X(bool, holstered, false)
    // Named by the design; nothing reads them yet.
#define PLAYERCHARACTER_NAMED_FIELDS(X) \
    X(float, maxHealth, 100.0f)         \
    X(bool, deadzoneAimActive, false)
    RH_FIELDS(PLAYERCHARACTER_FIELDS, PLAYERCHARACTER_NAMED_FIELDS)
#undef PLAYERCHARACTER_FIELDS
#undef PLAYERCHARACTER_NAMED_FIELDS

    Color crosshairColor{1.0f, 1.0f, 1.0f, 0.8f};
    const AudioClip* fireSnd = nullptr;
    const AudioClip* reloadSnd = nullptr;
    // This step's controls, filled by the rig's input mapping; the kit's components read them here.
    KitInput input;
    // The mouse's and the look stick's turn, frame by frame, for the look controller to take.
    LookMotion lookMotion;
    // Told once the player has died and the fail delay has passed: the level being played.
    ListenerRef<DiverDeathListener> level;

    void Start() override;
    void FixedUpdate() override;

    // The kit's damage step: hit points never go below 0; the first drop to 0 is death.
    void apply_damage(float amount);
    // Hit points given back (never past maxHealth, never to the dead).
    void heal(float amount);
    bool dead() const { return dead_; }

    // The line the crosshair marks and the spear flies true to: from the eye, straight
    // ahead, or along the weapon while the crosshair follows it. False without an eye.
    bool aim_ray(Vec3& eye, Vec3& forward) const;
    // Where a spear of this weapon is seen to leave: the muzzle of the gun as the player
    // sees it (drawn by the weapon camera's narrower lens), placed in the world.
    Vec3 muzzle_position(const WeaponUnit& weapon) const;

private:
    Routine report_death();
    void bind();
    void update_zoom(float t);
    void update_weapon(WeaponUnit& w, float t, float dt);
    void release(WeaponUnit& w, float t);
    void queue_melee(float t);
    void note_fire_presses();
    void update_holster(float t);
    void end_reload(WeaponUnit& w, float t);
    bool dead_ = false;
    BindFlag bound_;
    bool reloading_ = false;  // the weapon in hand is being reloaded after a shot
    float reload_started_ = -1.0f;
    bool zoom_was_held_ = false;
    float zoom_held_since_ = 0.0f;
    bool zoom_toggled_ = false;
    std::uint32_t zoom_presses_seen_ = 0;
    std::uint32_t latch_releases_seen_ = 0;
    float melee_at_ = -1.0f;  // game time a started knife strike lands
    float reload_ends_ = -1.0f;
    float strike_until_ = -1.0f;  // game time a melee press stops waiting for the knife
    int strike_slot_ = -1;        // the knife's slot it waits for
    std::uint32_t fire_presses_seen_ = 0;
    bool shot_wanted_ = false;                 // a press the gun has not answered yet
    bool drawing_ = false;                     // a spear is being drawn back; it leaves when the draw is full
    const WeaponUnit* shot_weapon_ = nullptr;  // the weapon the remembered press was for
};

}  // namespace rh
