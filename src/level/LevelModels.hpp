#pragma once
// One level's definition on its level object: the hunt's kind, the fish it
// wants and how many, the countdown, the start poses; and the kill accounting.
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Transform.hpp"
#include "kit/DeathReports.hpp"
#include "kit/FishKinds.hpp"
#include "level/LevelEnd.hpp"
#include "level/DiveRating.hpp"

namespace rh {

class Gameplay_Script_Handler;

// The fish's death step reports here: every fish of the level's group (whose parent is
// the level object, two levels above the fish) is counted by the level's LevelModels.
class LevelModels : public Behaviour<LevelModels>, public FishDeathListener {
public:
    static constexpr std::string_view kTypeName = "LevelModels";
    static constexpr double kEndDelay = 5.0;  // scaled seconds from the deciding kill to its dialog

    enum class levelType : int { Shark = 0, Island = 1, Mix = 2 };
    enum class killFishType : int {
        mix = 0,
        shark,
        baracuda,
        mantaray,
        sunfish,
        tunafish,
        stonefish,
        napolean,
        bluetang,
        eel
    };
    static_assert(static_cast<int>(killFishType::mix) == kMixKillFishType);
    static_assert(static_cast<int>(killFishType::eel) == static_cast<int>(kFishKindCount));

    // Fields, each declared once: type, name, initial value.
#define LEVELMODELS_FIELDS(X)                                                                     \
    X(bool, cutSceneBool, false)                                                                  \
    X(levelType, currentLevelType, levelType::Shark)                                              \
    X(killFishType, currentLevelKillFishType, killFishType::mix)                                  \
    X(bool, killOnly_currentLevelKillFishType_Bool, false)                                        \
    X(killFishType, currentFish, killFishType::mix)                                               \
    X(int, total_Time, 60)                                                                        \
    X(int, total_Fish, 0)                                                                         \
    X(bool, inCage, false)                                                                        \
    X(Ref<GameObject>, vorn_Player)                                                               \
    X(Ref<GameObject>, vorn_Camera)                                                               \
    X(Ref<GameObject>, vorn_Cage)                                                                 \
    X(Ref<GameObject>, vorn_PlayerPos) /* pose holders: their transforms */                       \
    X(Ref<GameObject>, vorn_CameraPos)                                                            \
    X(Ref<GameObject>, vorn_CagePos)                                                              \
    X(std::string, objective_Text)                                                                \
    X(Ref<Gameplay_Script_Handler>, GP)                                                           \
    /* Live for the tests alone (a word list read from data); nothing in the game reads it. */    \
    X(std::vector<std::string>, right_KilledTexts, "Nice Shot", "Killed", "Perfect Shot", "Good") \
    X(Ref<GameObject>, enemies)                                                                   \
    /* Beyond the design's fields: the reef the level is dived on (its biome's name), and what */ \
    /* a won dive is worth (StarRules) with the coins each of its stars brings. */                \
    X(std::string, biome, "reef")                                                                 \
    X(float, twoStarsLeft, StarRules{}.two)                                                       \
    X(float, threeStarsLeft, StarRules{}.three)                                                   \
    X(float, threeStarsAccuracy, StarRules{}.accuracy)                                            \
    X(int, coinsPerStar, 10)
    // Named by the design; nothing reads them yet.
#define LEVELMODELS_NAMED_FIELDS(X) X(std::string, wrong_KilledText, "Wrong Fish")
    RH_FIELDS(LEVELMODELS_FIELDS, LEVELMODELS_NAMED_FIELDS)
#undef LEVELMODELS_FIELDS
#undef LEVELMODELS_NAMED_FIELDS

    void Awake() override;
    void Start() override;

    StarRules star_rules() const { return {twoStarsLeft, threeStarsLeft, threeStarsAccuracy}; }
    void set_star_rules(const StarRules& r) {
        twoStarsLeft = r.two;
        threeStarsLeft = r.three;
        threeStarsAccuracy = r.accuracy;
    }

    void level_Initialize();
    void fish_Killed();
    void levelComplete();
    void levelFailed();
    void time_Over();
    Routine waitLevelComplete();
    Routine waitLevelFail(FailCause cause);

    // The preview's numbering of a level kind.
    static int preview_kind(killFishType kind) { return preview_of_kill(static_cast<int>(kind)); }
    // Whether a fish of this kind counts for a level wanting `wanted`: on mix every kind does.
    static bool counts_for(killFishType wanted, killFishType kind) {
        return wanted == killFishType::mix || kind == wanted;
    }
    // Whether a fish of this kind counts for this level.
    bool counts(killFishType kind) const { return counts_for(currentLevelKillFishType, kind); }
    // The level's part of a fish's death step: its kind, its marker, its report.
    void fish_died(const CreatureDamage& fish) override;

    void reflect_handlers(FieldVisitor& v);

private:
    void release_crouch();
};

}  // namespace rh
