#pragma once
// The objective dialog's preview of the target fish, and the 2-second kill
// feedback (a praise or wrong-fish text and the killed kind's icon).
#include "platform/Component.hpp"
#include "kit/FishKinds.hpp"

namespace rh {

class ObjectiveDialougVideo : public Behaviour<ObjectiveDialougVideo> {
public:
    static constexpr std::string_view kTypeName = "ObjectiveDialougVideo";
    static constexpr double kFeedbackSeconds = 2.0;

    enum class fishes : int {
        Baracuda = 0, Bluetang, Eel, Mantaray, Napolean, Stonefish, Sunfish, Shark, Tuna, allfishes
    };
    static_assert(static_cast<int>(fishes::allfishes) == kAllFishesPreview);
    static_assert(static_cast<int>(fishes::Shark) == kFishKinds[0].preview);
    static_assert(static_cast<int>(fishes::Baracuda) == kFishKinds[1].preview);
    static_assert(static_cast<int>(fishes::Mantaray) == kFishKinds[2].preview);
    static_assert(static_cast<int>(fishes::Sunfish) == kFishKinds[3].preview);
    static_assert(static_cast<int>(fishes::Tuna) == kFishKinds[4].preview);
    static_assert(static_cast<int>(fishes::Stonefish) == kFishKinds[5].preview);
    static_assert(static_cast<int>(fishes::Napolean) == kFishKinds[6].preview);
    static_assert(static_cast<int>(fishes::Bluetang) == kFishKinds[7].preview);
    static_assert(static_cast<int>(fishes::Eel) == kFishKinds[8].preview);

    static Ref<ObjectiveDialougVideo> _instance;

    fishes currentfish = fishes::allfishes;
    Ref<GameObject> objectiveCamera;
    Ref<GameObject> allFishes, allFishes_UI;
    Ref<GameObject> Baracuda, Baracuda_UI, Baracuda_UI2;
    Ref<GameObject> Bluetang, Bluetang_UI, Bluetang_UI2;
    Ref<GameObject> Eel, Eel_UI, Eel_UI2;
    Ref<GameObject> Mantaray, Mantaray_UI, Mantaray_UI2;
    Ref<GameObject> Napolean, Napolean_UI, Napolean_UI2;
    Ref<GameObject> Stonefish, Stonefish_UI, Stonefish_UI2;
    Ref<GameObject> Sunfish, Sunfish_UI, Sunfish_UI2;
    Ref<GameObject> Shark, Shark_UI, Shark_UI2;
    Ref<GameObject> Tuna, Tuna_UI, Tuna_UI2;
    Ref<GameObject> kill_Text, wrong_Text, perfect_Text, niceshot_Text;

    void Awake() override;
    void onEnable_ObjectiveDialoug();
    void OnDisable_ObjectiveDialoug();
    void show_Fish_Killed(bool done);
    Routine fishkilled_hintText(bool done);
    // The killed-kind icon of a fish kind in the kit's numbering (shark 0 … eel 8).
    void show_kill_marker(int creature_kind);

    // The fields behind each kind, for the scene that fills them: the preview model and
    // objective icon by preview kind, the killed-kind icon by the kit's kind (nullptr outside).
    Ref<GameObject>* preview_model(fishes kind);
    Ref<GameObject>* objective_icon(fishes kind);
    Ref<GameObject>* kill_marker(int creature_kind);

    void reflect(FieldVisitor& v) override;
    static void reset_statics();
};

}  // namespace rh
