/*
 * Builds the ad screen once, hidden, and afterwards only changes its texts and switches its root
 * on and off. The close button calls the view, which passes the press to the callback given at
 * construction. Nothing here hides the overlay on a press; that is left to whoever supplied the
 * callback, through hide().
 */
#include "services/HouseAdView.hpp"

#include "services/OverlayWidgets.hpp"

namespace rh {

namespace {
constexpr Color kBackdrop{0.01f, 0.18f, 0.3f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

HouseAdOverlay::HouseAdOverlay(std::function<void()> on_close) {
    GameObject& canvas = overlay::persistent_canvas("HouseAdCanvas", kSortOrder);
    GameObject& root = overlay::part(canvas, "HouseAd", false);
    // The backdrop is opaque and takes pointer input, so touches do not reach the game behind it.
    overlay::add_panel(root, kBackdrop, true);
    HouseAdView& view = root.add_component<HouseAdView>();
    view.on_close = std::move(on_close);

    GameObject& title = overlay::part(root, "HouseAdTitle");
    UiRect::place(title, {0.5f, 0.4f}, {560, 48});
    Text& title_text = overlay::add_text(title, "", 30.0f);
    title_text.color = kWhite;

    GameObject& line = overlay::part(root, "HouseAdCountdown");
    UiRect::place(line, {0.5f, 0.6f}, {560, 30});
    Text& line_text = overlay::add_text(line, "", 18.0f);

    GameObject& close = overlay::part(root, "HouseAdClose");
    UiRect::place(close, {1.0f, 0.0f}, {44, 44}, {-30, 30});
    // The handler name must match the one HouseAdView registers in reflect_handlers.
    overlay::add_button(close, "X", view, "close");

    root_ = root;
    title_ = title_text;
    line_ = line_text;
    close_ = close;
}

// Both texts are set before the root is activated, so the previous ad's words do not show.
void HouseAdOverlay::show(std::string_view title, std::string_view line) {
    if (Text* t = title_.get()) t->set_text(title);
    set_line(line);
    if (GameObject* root = root_.get()) root->set_active(true);
}

void HouseAdOverlay::set_line(std::string_view line) {
    if (Text* t = line_.get()) t->set_text(line);
}

void HouseAdOverlay::hide() {
    if (GameObject* root = root_.get()) root->set_active(false);
}

bool HouseAdOverlay::showing() const {
    const GameObject* root = root_.get();
    return root != nullptr && root->active_in_hierarchy();
}

// Empty while the overlay is hidden, because the button is then inactive through its root.
std::optional<Vec2> HouseAdOverlay::close_point() const {
    const GameObject* close = close_.get();
    if (close == nullptr || !close->active_in_hierarchy()) return std::nullopt;
    const UiRect* rect = close->get_component<UiRect>();
    if (rect == nullptr) return std::nullopt;
    return rect->world_rect().center();
}

}  // namespace rh
