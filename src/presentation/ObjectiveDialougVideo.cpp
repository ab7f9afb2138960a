#include "presentation/ObjectiveDialougVideo.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace rh {

Ref<ObjectiveDialougVideo> ObjectiveDialougVideo::_instance;

void ObjectiveDialougVideo::Awake() { _instance = this; }

void ObjectiveDialougVideo::onEnable_ObjectiveDialoug() {
    log_line("In On Enable Function");
    set_active(objectiveCamera, true);
    if (currentfish == fishes::Shark) log_line("Shark Active");
}

void ObjectiveDialougVideo::OnDisable_ObjectiveDialoug() {
    for (Ref<GameObject>* r : {&allFishes, &objectiveCamera, &Baracuda, &Bluetang, &Eel, &Mantaray, &Napolean, &Shark,
                               &Stonefish, &Sunfish, &Tuna}) {
        set_active(*r, false);
    }
}

void ObjectiveDialougVideo::show_Fish_Killed(bool done) { start_routine(fishkilled_hintText(done)); }

Routine ObjectiveDialougVideo::fishkilled_hintText(bool done) {
    if (done) {
        const int r = Random::range(0, 3);
        set_active(r == 0 ? kill_Text : r == 1 ? niceshot_Text : perfect_Text, true);
    } else {
        set_active(wrong_Text, true);
    }
    co_await wait_seconds(kFeedbackSeconds);
    for (Ref<GameObject>* t : {&wrong_Text, &kill_Text, &niceshot_Text, &perfect_Text}) set_active(*t, false);
    for (int kind = 0; kind < 9; ++kind) {
        if (Ref<GameObject>* icon = kill_marker(kind)) set_active(*icon, false);
    }
}

Ref<GameObject>* ObjectiveDialougVideo::kill_marker(int creature_kind) {
    switch (creature_kind) {
        case 0: return &Shark_UI2;
        case 1: return &Baracuda_UI2;
        case 2: return &Mantaray_UI2;
        case 3: return &Sunfish_UI2;
        case 4: return &Tuna_UI2;
        case 5: return &Stonefish_UI2;
        case 6: return &Napolean_UI2;
        case 7: return &Bluetang_UI2;
        case 8: return &Eel_UI2;
        default: return nullptr;
    }
}

void ObjectiveDialougVideo::show_kill_marker(int creature_kind) {
    if (Ref<GameObject>* icon = kill_marker(creature_kind)) set_active(*icon, true);
}

Ref<GameObject>* ObjectiveDialougVideo::preview_model(fishes kind) {
    switch (kind) {
        case fishes::Baracuda: return &Baracuda;
        case fishes::Bluetang: return &Bluetang;
        case fishes::Eel: return &Eel;
        case fishes::Mantaray: return &Mantaray;
        case fishes::Napolean: return &Napolean;
        case fishes::Stonefish: return &Stonefish;
        case fishes::Sunfish: return &Sunfish;
        case fishes::Shark: return &Shark;
        case fishes::Tuna: return &Tuna;
        case fishes::allfishes: return &allFishes;
    }
    return nullptr;
}

Ref<GameObject>* ObjectiveDialougVideo::objective_icon(fishes kind) {
    switch (kind) {
        case fishes::Baracuda: return &Baracuda_UI;
        case fishes::Bluetang: return &Bluetang_UI;
        case fishes::Eel: return &Eel_UI;
        case fishes::Mantaray: return &Mantaray_UI;
        case fishes::Napolean: return &Napolean_UI;
        case fishes::Stonefish: return &Stonefish_UI;
        case fishes::Sunfish: return &Sunfish_UI;
        case fishes::Shark: return &Shark_UI;
        case fishes::Tuna: return &Tuna_UI;
        case fishes::allfishes: return &allFishes_UI;
    }
    return nullptr;
}

void ObjectiveDialougVideo::reflect(FieldVisitor& v) {
    v.field("currentfish", currentfish);
    RH_FIELD(v, objectiveCamera);
    RH_FIELD(v, allFishes);
    RH_FIELD(v, allFishes_UI);
    RH_FIELD(v, Baracuda);
    RH_FIELD(v, Baracuda_UI);
    RH_FIELD(v, Baracuda_UI2);
    RH_FIELD(v, Bluetang);
    RH_FIELD(v, Bluetang_UI);
    RH_FIELD(v, Bluetang_UI2);
    RH_FIELD(v, Eel);
    RH_FIELD(v, Eel_UI);
    RH_FIELD(v, Eel_UI2);
    RH_FIELD(v, Mantaray);
    RH_FIELD(v, Mantaray_UI);
    RH_FIELD(v, Mantaray_UI2);
    RH_FIELD(v, Napolean);
    RH_FIELD(v, Napolean_UI);
    RH_FIELD(v, Napolean_UI2);
    RH_FIELD(v, Stonefish);
    RH_FIELD(v, Stonefish_UI);
    RH_FIELD(v, Stonefish_UI2);
    RH_FIELD(v, Sunfish);
    RH_FIELD(v, Sunfish_UI);
    RH_FIELD(v, Sunfish_UI2);
    RH_FIELD(v, Shark);
    RH_FIELD(v, Shark_UI);
    RH_FIELD(v, Shark_UI2);
    RH_FIELD(v, Tuna);
    RH_FIELD(v, Tuna_UI);
    RH_FIELD(v, Tuna_UI2);
    RH_FIELD(v, kill_Text);
    RH_FIELD(v, wrong_Text);
    RH_FIELD(v, perfect_Text);
    RH_FIELD(v, niceshot_Text);
    v.handler<&ObjectiveDialougVideo::show_Fish_Killed>("show_Fish_Killed");
}

void ObjectiveDialougVideo::reset_statics() { _instance.reset(); }

}  // namespace rh
