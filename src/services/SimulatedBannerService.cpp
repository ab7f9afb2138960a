/*
 * Simulates a banner service with one panel per view, all on a canvas that survives scene loads.
 * create_view builds an inactive panel whose taps come back by view id, load only marks a request,
 * and frame() settles it by showing the panel or calling the failure handler. Ids count up from 1
 * and are not reused, so a call with the id of a destroyed view finds nothing and has no effect.
 */
#include "services/SimulatedBannerService.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "services/OverlayWidgets.hpp"

namespace rh {

namespace {
constexpr Color kBigBannerColor{0.9f, 0.55f, 0.15f, 0.95f};
}

SimulatedBannerService::SimulatedBannerService(bool no_fill, std::function<bool()> initialized)
    : no_fill_(no_fill), initialized_(std::move(initialized)) {
    canvas_ = overlay::persistent_canvas("BigBannerCanvas", kSortOrder);
}

// The pointer leads into views_ and holds only until a view is added or erased, so look it up
// again after either.
SimulatedBannerService::View* SimulatedBannerService::find(int id) {
    const auto it = std::find_if(views_.begin(), views_.end(), [id](const View& v) { return v.record.id == id; });
    return it != views_.end() ? &*it : nullptr;
}

int SimulatedBannerService::create_view(std::string_view ad_unit_id, int width, int height, int x, int y) {
    View view;
    view.record.id = next_id_++;
    view.record.ad_unit_id = std::string(ad_unit_id);
    view.record.width = width;
    view.record.height = height;
    view.record.x = x;
    view.record.y = y;
    // If the canvas is gone, the view still gets its id and record, just without a panel.
    if (GameObject* canvas = canvas_.get()) {
        GameObject& panel = overlay::part(*canvas, "BigBanner", false);
        overlay::place_top_left(panel, {static_cast<float>(x), static_cast<float>(y)},
                                {static_cast<float>(width), static_cast<float>(height)});
        // Beside the level-end dialogs, which keep their buttons clear of it.
        overlay::add_panel(panel, kBigBannerColor, true);
        BigBannerView& target = panel.add_component<BigBannerView>();
        const int id = view.record.id;
        // Captures the id and not the View's address, since views_ moves its elements as it grows;
        // clicked() looks the view up again.
        target.on_click = [this, id] { clicked(id); };
        Button& button = panel.add_component<Button>();
        if (auto binding = make_binding(target, "click")) button.on_click.push_back(std::move(*binding));
        overlay::add_text(overlay::part(panel, "BigBannerLabel"), "Reef Hunt\nhouse banner", 18.0f);
        view.object = panel;
    }
    views_.push_back(std::move(view));
    return views_.back().record.id;
}

void SimulatedBannerService::clicked(int view) {
    View* v = find(view);
    if (v == nullptr) return;
    v->record.clicks += 1;
    log_line("Big banner clicked (view " + std::to_string(view) + ")");
}

void SimulatedBannerService::set_failure_handler(int view, BannerFailureHandler handler) {
    if (View* v = find(view)) v->on_failure = handler;
}

// The result comes in the next frame(), so a failure handler set after this call but before that
// frame is still used. Loading twice before the frame gives one result, with the later extras.
void SimulatedBannerService::load(int view, const BannerRequest& request) {
    View* v = find(view);
    if (v == nullptr) return;
    v->record.extras = request.extras;
    v->load_pending = true;
    // Decided at the time of asking: initialising the mediation before the next frame does not
    // rescue this request. Without an initialized_ function nothing is refused here.
    v->refused = initialized_ && !initialized_();
    if (v->refused) log_line("house ads: not initialised: big banner refused");
}

void SimulatedBannerService::hide(int view) {
    View* v = find(view);
    if (v == nullptr) return;
    // Also holds for a load still pending: frame() then marks the view loaded but leaves its panel
    // inactive.
    v->record.hidden = true;
    if (GameObject* o = v->object.get()) o->set_active(false);
}

void SimulatedBannerService::destroy(int view) {
    const auto it = std::find_if(views_.begin(), views_.end(), [view](const View& v) { return v.record.id == view; });
    if (it == views_.end()) return;
    // The rh:: is needed, as a plain destroy would name this member function.
    if (GameObject* o = it->object.get()) rh::destroy(*o);
    views_.erase(it);
}

void SimulatedBannerService::frame() {
    // Goes by index and reads the size anew each round, because a failure handler may add or
    // destroy views and so invalidate iterators.
    for (std::size_t i = 0; i < views_.size(); ++i) {
        View& v = views_[i];
        if (!v.load_pending) continue;
        // Cleared before the handler runs, so a handler that calls load() on the same view again
        // gets a new attempt in the next frame.
        v.load_pending = false;
        // A refused load reports that reason even when there is no fill as well.
        if (no_fill_ || v.refused) {
            // The handler may replace views; nothing of v is touched after it runs.
            if (BannerFailureHandler handler = v.on_failure) handler(v.refused ? "Ads are not initialised" : "No fill");
            continue;
        }
        v.record.loaded = true;
        if (GameObject* o = v.object.get(); o != nullptr && !v.record.hidden) o->set_active(true);
    }
}

std::vector<BannerViewRecord> SimulatedBannerService::live_views() const {
    std::vector<BannerViewRecord> out;
    for (const View& v : views_) out.push_back(v.record);
    return out;
}

// Views are appended and erasing keeps their order, so the last one is the newest still alive.
std::optional<BannerViewRecord> SimulatedBannerService::newest_view() const {
    if (views_.empty()) return std::nullopt;
    return views_.back().record;
}

}  // namespace rh
