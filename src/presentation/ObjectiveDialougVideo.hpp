#pragma once
// The objective dialog's preview of the target fish, and the 2-second kill
// feedback (a praise or wrong-fish text and the killed kind's icon).
#include <cstdint>

#include "platform/Component.hpp"
#include "kit/FishKinds.hpp"

namespace rh {

class ObjectiveDialougVideo : public Behaviour<ObjectiveDialougVideo> {
public:
    static constexpr std::string_view kTypeName = "ObjectiveDialougVideo";
    static constexpr double kFeedbackSeconds = 2.0;

    enum class fishes : int {
        Baracuda = 0,
        Bluetang,
        Eel,
        Mantaray,
        Napolean,
        Stonefish,
        Sunfish,
        Shark,
        Tuna,
        allfishes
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

    // Fields, each declared once: type, name, initial value.
#define OBJECTIVEDIALOUGVIDEO_FIELDS(X)       \
    X(fishes, currentfish, fishes::allfishes) \
    X(Ref<GameObject>, objectiveCamera)       \
    X(Ref<GameObject>, allFishes)             \
    X(Ref<GameObject>, allFishes_UI)          \
    X(Ref<GameObject>, Baracuda)              \
    X(Ref<GameObject>, Baracuda_UI)           \
    X(Ref<GameObject>, Baracuda_UI2)          \
    X(Ref<GameObject>, Bluetang)              \
    X(Ref<GameObject>, Bluetang_UI)           \
    X(Ref<GameObject>, Bluetang_UI2)          \
    X(Ref<GameObject>, Eel)                   \
    X(Ref<GameObject>, Eel_UI)                \
    X(Ref<GameObject>, Eel_UI2)               \
    X(Ref<GameObject>, Mantaray)              \
    X(Ref<GameObject>, Mantaray_UI)           \
    X(Ref<GameObject>, Mantaray_UI2)          \
    X(Ref<GameObject>, Napolean)              \
    X(Ref<GameObject>, Napolean_UI)           \
    X(Ref<GameObject>, Napolean_UI2)          \
    X(Ref<GameObject>, Stonefish)             \
    X(Ref<GameObject>, Stonefish_UI)          \
    X(Ref<GameObject>, Stonefish_UI2)         \
    X(Ref<GameObject>, Sunfish)               \
    X(Ref<GameObject>, Sunfish_UI)            \
    X(Ref<GameObject>, Sunfish_UI2)           \
    X(Ref<GameObject>, Shark)                 \
    X(Ref<GameObject>, Shark_UI)              \
    X(Ref<GameObject>, Shark_UI2)             \
    X(Ref<GameObject>, Tuna)                  \
    X(Ref<GameObject>, Tuna_UI)               \
    X(Ref<GameObject>, Tuna_UI2)              \
    X(Ref<GameObject>, kill_Text)             \
    X(Ref<GameObject>, wrong_Text)            \
    X(Ref<GameObject>, perfect_Text)          \
    X(Ref<GameObject>, niceshot_Text)
    RH_LIVE_FIELDS(OBJECTIVEDIALOUGVIDEO_FIELDS)
#undef OBJECTIVEDIALOUGVIDEO_FIELDS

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

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();

private:
    std::uint32_t feedback_serial_ = 0;  // the kill whose words show now
};

}  // namespace rh
