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
        mix = 0, shark, baracuda, mantaray, sunfish, tunafish, stonefish, napolean, bluetang, eel
    };
    static_assert(static_cast<int>(killFishType::mix) == kMixKillFishType);
    static_assert(static_cast<int>(killFishType::eel) == static_cast<int>(kFishKindCount));

    bool cutSceneBool = false;
    levelType currentLevelType = levelType::Shark;
    killFishType currentLevelKillFishType = killFishType::mix;
    bool killOnly_currentLevelKillFishType_Bool = false;
    killFishType currentFish = killFishType::mix;
    int total_Time = 60;
    int total_Fish = 0;
    bool inCage = false;
    Ref<GameObject> vorn_Player;
    Ref<GameObject> vorn_Camera;
    Ref<GameObject> vorn_Cage;
    Ref<GameObject> vorn_PlayerPos;  // pose holders: their transforms
    Ref<GameObject> vorn_CameraPos;
    Ref<GameObject> vorn_CagePos;
    std::string objective_Text;
    Ref<Gameplay_Script_Handler> GP;
    std::vector<std::string> right_KilledTexts{"Nice Shot", "Killed", "Perfect Shot", "Good"};
    std::string wrong_KilledText = "Wrong Fish";
    Ref<GameObject> enemies;

    void Awake() override;
    void Start() override;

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

    void reflect(FieldVisitor& v) override;

private:
    void release_crouch();
};

}  // namespace rh
