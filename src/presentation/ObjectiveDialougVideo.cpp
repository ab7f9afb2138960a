/*
 * Tables of member pointers turn a kind's number into the scene object standing for it, with
 * field_at() as the bounds-checked way in. Kill feedback has two entrances: show_kill_marker()
 * lights an icon, while show_Fish_Killed() starts a routine that swaps the text, waits, then hides
 * the texts and the icons alike. Those routines may overlap and share feedback_serial_, which lets
 * just the newest one clean up.
 */
#include "presentation/ObjectiveDialougVideo.hpp"

#include <iterator>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace rh {

Ref<ObjectiveDialougVideo> ObjectiveDialougVideo::_instance;

namespace {
using Field = Ref<GameObject> ObjectiveDialougVideo::*;
using V = ObjectiveDialougVideo;
// By preview number (allfishes last): the preview model, the objective icon, the killed-kind icon.
constexpr Field kModels[] = {&V::Baracuda,  &V::Bluetang, &V::Eel,   &V::Mantaray, &V::Napolean,
                             &V::Stonefish, &V::Sunfish,  &V::Shark, &V::Tuna,     &V::allFishes};
constexpr Field kIcons[] = {&V::Baracuda_UI,  &V::Bluetang_UI, &V::Eel_UI,   &V::Mantaray_UI, &V::Napolean_UI,
                            &V::Stonefish_UI, &V::Sunfish_UI,  &V::Shark_UI, &V::Tuna_UI,     &V::allFishes_UI};
// One row shorter than the other tables: allfishes has no killed-kind icon.
constexpr Field kMarkers[] = {&V::Baracuda_UI2,  &V::Bluetang_UI2, &V::Eel_UI2,   &V::Mantaray_UI2, &V::Napolean_UI2,
                              &V::Stonefish_UI2, &V::Sunfish_UI2,  &V::Shark_UI2, &V::Tuna_UI2};
// These catch a missing or extra row but not two swapped ones; the order must follow the fishes
// enum by hand.
static_assert(std::size(kModels) == kAllFishesPreview + 1 && std::size(kIcons) == kAllFishesPreview + 1);
static_assert(std::size(kMarkers) == kFishKindCount);

// Gives the address of the field itself, so a caller can fill it as well as read it. The negative
// test comes before the cast, which would turn -1 into a huge index.
Ref<GameObject>* field_at(ObjectiveDialougVideo& self, const Field* table, std::size_t size, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) return nullptr;
    return &(self.*table[index]);
}
}  // namespace

// The last instance to wake is the one _instance refers to.
void ObjectiveDialougVideo::Awake() { _instance = this; }

void ObjectiveDialougVideo::onEnable_ObjectiveDialoug() {
    log_line("In On Enable Function");
    set_active(objectiveCamera, true);
    if (currentfish == fishes::Shark) log_line("Shark Active");
}

void ObjectiveDialougVideo::OnDisable_ObjectiveDialoug() {
    set_active(objectiveCamera, false);
    // Hides every model rather than currentfish's alone, so a model shown before currentfish
    // changed does not stay on.
    for (Field model : kModels) set_active(this->*model, false);
}

void ObjectiveDialougVideo::show_Fish_Killed(bool done) { start_routine(fishkilled_hintText(done)); }

// The newest kill's words replace any still showing (two never share the screen) and show
// their full 2 seconds: an earlier kill's routine leaves them be when it ends.
Routine ObjectiveDialougVideo::fishkilled_hintText(bool done) {
    const std::uint32_t mine = ++feedback_serial_;
    for (Ref<GameObject>* t : {&wrong_Text, &kill_Text, &niceshot_Text, &perfect_Text}) set_active(*t, false);
    if (done) {
        const int r = Random::range(0, 3);
        set_active(r == 0 ? kill_Text : r == 1 ? niceshot_Text : perfect_Text, true);
    } else {
        set_active(wrong_Text, true);
    }
    co_await wait_seconds(kFeedbackSeconds);
    // If one kill takes serial 1 and another takes 2 a second later, the first wakes at 2 seconds,
    // finds 2 and leaves; the second clears the screen at 3 seconds.
    if (mine != feedback_serial_) co_return;
    for (Ref<GameObject>* t : {&wrong_Text, &kill_Text, &niceshot_Text, &perfect_Text}) set_active(*t, false);
    // The icons have no timer of their own, so those of kills in quick succession stay lit
    // together until the last kill's wait ends.
    for (int kind = 0; kind < static_cast<int>(kFishKindCount); ++kind) {
        if (Ref<GameObject>* icon = kill_marker(kind)) set_active(*icon, false);
    }
}

// Two numberings meet here: the kit's kind is looked up in kFishKinds for its preview number,
// which indexes kMarkers. The shark is kind 0 with preview 7, so it gets Shark_UI2. The range test
// guards the first lookup, field_at() the second.
Ref<GameObject>* ObjectiveDialougVideo::kill_marker(int creature_kind) {
    if (creature_kind < 0 || creature_kind >= static_cast<int>(kFishKindCount)) return nullptr;
    return field_at(*this, kMarkers, std::size(kMarkers), kFishKinds[static_cast<std::size_t>(creature_kind)].preview);
}

void ObjectiveDialougVideo::show_kill_marker(int creature_kind) {
    if (Ref<GameObject>* icon = kill_marker(creature_kind)) set_active(*icon, true);
}

// Takes the preview number straight from the enum, without the kit's lookup that kill_marker()
// needs.
Ref<GameObject>* ObjectiveDialougVideo::preview_model(fishes kind) {
    return field_at(*this, kModels, std::size(kModels), static_cast<int>(kind));
}

Ref<GameObject>* ObjectiveDialougVideo::objective_icon(fishes kind) {
    return field_at(*this, kIcons, std::size(kIcons), static_cast<int>(kind));
}

void ObjectiveDialougVideo::reflect_handlers(FieldVisitor& v) {
    v.handler<&ObjectiveDialougVideo::show_Fish_Killed>("show_Fish_Killed");
}

void ObjectiveDialougVideo::reset_statics() { _instance.reset(); }

}  // namespace rh
