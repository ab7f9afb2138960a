/*
 * Builds a toast and an exit dialog once, both hidden, on canvases of their own, and then shows
 * them by switching their roots on. A toast is timed by frame(), which has to be called every
 * frame with real seconds. The dialog stays until Quit, Cancel or the back key hides it. The toast
 * canvas sorts above the dialog's, so a message stays readable over an open dialog.
 */
#include "services/LocalNativeUtils.hpp"

#include "platform/Log.hpp"
#include "services/OverlayWidgets.hpp"

namespace rh {

namespace {
constexpr Color kToastColor{0.1f, 0.1f, 0.1f, 0.95f};  // nearly opaque: what it covers must not read through
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kDialogColor{0.05f, 0.2f, 0.3f, 1.0f};
}  // namespace

LocalNativeUtils::LocalNativeUtils(std::function<void()> quit) : quit_(std::move(quit)) {
    GameObject& toast_canvas = overlay::persistent_canvas("ToastCanvas", kToastSortOrder);
    GameObject& toast = overlay::part(toast_canvas, "Toast", false);
    // Just above the standard banner, which takes the bottom 50 units.
    UiRect::place(toast, {0.5f, 1.0f}, {420, 36}, {0, -80});
    // A toast is only read, never touched: pointers pass through it.
    overlay::add_panel(toast, kToastColor, false);
    toast_text_ = overlay::add_text(overlay::part(toast, "ToastMessage"), "", 16.0f);
    toast_ = toast;

    GameObject& dialog_canvas = overlay::persistent_canvas("ExitDialogCanvas", kDialogSortOrder);
    GameObject& dialog = overlay::part(dialog_canvas, "ExitDialog", false);
    // Covers the canvas and takes pointer input, so nothing behind the dialog can be pressed while
    // it is up.
    overlay::add_panel(dialog, kShade, true);
    ExitDialogView& view = dialog.add_component<ExitDialogView>();
    // Both callbacks capture this, so the object must stay at its address for as long as the
    // dialog can be pressed. The dialog is hidden first, so it is gone even when no quit function
    // was given.
    view.on_quit = [this] {
        hide_exit_dialog();
        if (quit_) quit_();
    };
    view.on_cancel = [this] { hide_exit_dialog(); };
    GameObject& box = overlay::part(dialog, "ExitDialogBox");
    // Between the menu's subtitle and its row of links, so it hides neither by half.
    UiRect::place(box, {0.5f, 0.5f}, {320, 140}, {0, 6});
    overlay::add_panel(box, kDialogColor, true);
    GameObject& question = overlay::part(box, "ExitDialogQuestion");
    UiRect::place(question, {0.5f, 0.3f}, {300, 40});
    overlay::add_text(question, "Do you want to quit Reef Hunt?", 18.0f);
    GameObject& quit_button = overlay::part(box, "ExitDialogQuit");
    UiRect::place(quit_button, {0.3f, 0.75f}, {110, 40});
    // The last argument names a handler that ExitDialogView registers, and must match it exactly.
    overlay::add_button(quit_button, "Quit", view, "Quit");
    GameObject& cancel_button = overlay::part(box, "ExitDialogCancel");
    UiRect::place(cancel_button, {0.7f, 0.75f}, {110, 40});
    overlay::add_button(cancel_button, "Cancel", view, "Cancel");
    dialog_ = dialog;
}

// Toasts do not queue: a new one replaces the text at once and restarts the full two seconds. The
// class name is ignored.
void LocalNativeUtils::showToast(std::string_view, std::string_view message) {
    last_toast_.assign(message);
    toast_count_ += 1;
    toast_left_ = kToastSeconds;
    if (Text* t = toast_text_.get()) t->set_text(message);
    if (GameObject* toast = toast_.get()) toast->set_active(true);
    log_line("toast: " + last_toast_);
}

void LocalNativeUtils::showExitDialog(std::string_view) {
    if (GameObject* dialog = dialog_.get()) dialog->set_active(true);
}

void LocalNativeUtils::hide_exit_dialog() {
    if (GameObject* dialog = dialog_.get()) dialog->set_active(false);
}

void LocalNativeUtils::frame(float real_seconds) {
    // Leaves early when no toast is running, so the hiding below happens once per toast. With
    // frames of 0.5 seconds, 2.0 falls to 1.5, 1.0, 0.5 and 0, and the fourth frame hides it.
    if (toast_left_ <= 0.0) return;
    toast_left_ -= real_seconds;
    if (toast_left_ > 0.0) return;
    if (GameObject* toast = toast_.get()) toast->set_active(false);
}

bool LocalNativeUtils::toast_showing() const {
    const GameObject* toast = toast_.get();
    return toast != nullptr && toast->active_in_hierarchy();
}

// False leaves the key to others; true means it was used up by closing the dialog. A toast does
// not take the key.
bool LocalNativeUtils::back_key() {
    if (!exit_dialog_showing()) return false;
    hide_exit_dialog();
    return true;
}

bool LocalNativeUtils::exit_dialog_showing() const {
    const GameObject* dialog = dialog_.get();
    return dialog != nullptr && dialog->active_in_hierarchy();
}

}  // namespace rh
