/*
 * Plays the part of an ad mediation with two stocks of ads, one full-screen overlay shared by
 * interstitials and rewarded videos, and a banner strip. Show and load requests are refused until
 * initialize() has run. The overlay goes to one ad at a time, tracked by showing_, and close()
 * frees it again. Time passes only in frame(), which advances the loads, delivers the initialised
 * callbacks, counts the video down and calls the completion handlers.
 */
#include "services/SimulatedAdMediation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.hpp"
#include "services/OverlayWidgets.hpp"

namespace rh {

namespace {

constexpr int kBannerSortOrder = 29000;
constexpr Color kBannerColor{0.95f, 0.75f, 0.2f, 0.95f};

void log_ad(const std::string& line) { log_line("house ads: " + line); }

}  // namespace

// Asking again while a load runs does not restart its delay. Without fill the request is dropped
// silently, and ready simply stays false.
void SimulatedAdMediation::Stock::request_load() {
    if (ready || loading || no_fill) return;
    loading = true;
    load_left = load_delay;
}

// A load ends in the first call that uses up the delay: with a delay of 1.0 and frames of 0.4 s,
// load_left goes 0.6, 0.2, -0.2 and the third call makes the ad ready. A zero delay still waits
// for the next call.
void SimulatedAdMediation::Stock::advance(double seconds) {
    if (!loading) return;
    load_left -= seconds;
    if (load_left > 0.0) return;
    loading = false;
    ready = true;
}

// The overlay's callback holds this, so the object has to stay at its address for as long as the
// overlay can call back.
SimulatedAdMediation::SimulatedAdMediation(const AdSettings& settings)
    : video_length_(settings.rewarded.video_length),
      banner_unit_(settings.banner_ad_unit_id),
      overlay_([this] { close(); }) {
    for (auto [stock, s] : {std::pair{&interstitial_, &settings.interstitial}, {&rewarded_, &settings.rewarded}}) {
        // no_fill wins when the settings ask for both.
        stock->ready = s->ready && !s->no_fill;
        stock->no_fill = s->no_fill;
        stock->load_delay = s->load_delay;
    }
    GameObject& canvas = overlay::persistent_canvas("MediationBannerCanvas", kBannerSortOrder);
    GameObject& strip = overlay::part(canvas, "StandardBanner", false);
    // Anchored to the middle of the bottom edge; the centre lies 25 units above it, half the
    // strip's height of 50, so the strip touches the edge.
    UiRect::place(strip, {0.5f, 1.0f}, {320, 50}, {0, -25});
    // The house banner has nothing to tap, so it lets pointers through to the screen below.
    overlay::add_panel(strip, kBannerColor, false);
    overlay::add_text(overlay::part(strip, "StandardBannerLabel"), "Reef Hunt - dive deeper!", 16.0f);
    banner_strip_ = strip;
}

// Only sets state: the waiting callbacks run in the next frame(), not inside this call.
void SimulatedAdMediation::initialize(bool user_consent) {
    record_.initialized = true;
    record_.user_consent = user_consent;
    init_ready_ = true;
}

// Each registration is good for one delivery, and a callback already waiting is not added twice.
// One that registers after initialisation is called in the next frame.
void SimulatedAdMediation::on_initialized(AdEvent callback) {
    if (callback != nullptr && std::find(init_waiting_.begin(), init_waiting_.end(), callback) == init_waiting_.end()) {
        init_waiting_.push_back(callback);
    }
}

bool SimulatedAdMediation::may_serve(std::string_view what) const {
    if (init_ready_) return true;
    log_ad("not initialised: " + std::string(what) + " refused");
    return false;
}

void SimulatedAdMediation::show_interstitial(int placement) {
    // Asked, and like a request that finds nothing ready it shows nothing.
    record_.interstitials.push_back(placement);
    if (!may_serve("interstitial " + std::to_string(placement))) return;
    if (showing_ != Showing::None) {
        log_ad("interstitial " + std::to_string(placement) + " asked while another ad shows");
        return;
    }
    if (!interstitial_.ready) {
        log_ad("no interstitial ready for placement " + std::to_string(placement));
        return;
    }
    // The ad is used up when it is shown; close() asks for the next one.
    interstitial_.ready = false;
    showing_ = Showing::Interstitial;
    overlay_.show("Reef Hunt - house ad", "Interstitial at placement " + std::to_string(placement));
}

void SimulatedAdMediation::show_banner(int) {
    if (!may_serve("banner")) return;
    // Set only after may_serve, so a refused banner is not recorded as shown.
    record_.banner_shown = true;
    if (GameObject* strip = banner_strip_.get()) strip->set_active(true);
}

void SimulatedAdMediation::hide_banner() {
    record_.banner_shown = false;
    if (GameObject* strip = banner_strip_.get()) strip->set_active(false);
}

// Looks at the stock alone. While another ad is on screen this can be true and show_rewarded still
// refuses.
bool SimulatedAdMediation::is_rewarded_available(int) { return init_ready_ && rewarded_.ready; }

void SimulatedAdMediation::load_rewarded(int) {
    if (may_serve("rewarded video load")) rewarded_.request_load();
}

void SimulatedAdMediation::show_rewarded(int placement) {
    if (!may_serve("rewarded video " + std::to_string(placement))) return;
    if (showing_ != Showing::None || !rewarded_.ready) {
        log_ad("rewarded video " + std::to_string(placement) + " cannot show now");
        return;
    }
    rewarded_.ready = false;
    record_.rewarded_shown += 1;
    showing_ = Showing::Rewarded;
    video_left_ = video_length_;
    // Stays true until the countdown ends, which is how close() tells an early exit from a
    // finished video.
    reward_due_ = true;
    // The countdown is clamped at 0, so -1 matches no value and the first update_countdown() is
    // sure to write its line.
    shown_seconds_ = -1;
    overlay_.show("Reef Hunt - rewarded video", "");
    update_countdown();
}

void SimulatedAdMediation::subscribe_rewarded_completed(AdEvent callback) {
    // Like a multicast event, the same handler may be subscribed more than once.
    if (callback != nullptr) completed_.push_back(callback);
}

void SimulatedAdMediation::unsubscribe_rewarded_completed(AdEvent callback) {
    // Searches from the back, so the latest subscription goes first: removing A from A, B, A
    // leaves A, B. next(it).base() is the forward iterator to the element that it points at.
    const auto it = std::find(completed_.rbegin(), completed_.rend(), callback);
    if (it != completed_.rend()) completed_.erase(std::next(it).base());
}

std::string SimulatedAdMediation::banner_ad_unit_id() { return banner_unit_; }

void SimulatedAdMediation::frame(float real_seconds) {
    const double dt = real_seconds;
    interstitial_.advance(dt);
    rewarded_.advance(dt);
    deliver_initialized();
    if (showing_ != Showing::Rewarded || !reward_due_) return;
    video_left_ -= dt;
    update_countdown();
    if (video_left_ > 0.0) return;
    // Cleared before the handlers run, so a video completes once. showing_ stays Rewarded, which
    // keeps the overlay up until the player closes it.
    reward_due_ = false;
    overlay_.set_line("Reward earned - close the ad to collect it");
    // Handlers may subscribe or unsubscribe while being called.
    const std::vector<AdEvent> handlers = completed_;
    // Walks the copy, so a handler that an earlier one unsubscribes in this pass is still called
    // this time.
    for (AdEvent handler : handlers) handler();
}

void SimulatedAdMediation::deliver_initialized() {
    if (!init_ready_ || init_waiting_.empty()) return;
    std::vector<AdEvent> handlers;
    // Emptying the list first means a callback registered during delivery waits for the next frame
    // instead of changing the vector being walked.
    handlers.swap(init_waiting_);
    for (AdEvent handler : handlers) handler();
}

void SimulatedAdMediation::update_countdown() {
    // Rounded up, so 2.3 s left reads 3 and 0 appears only when the time is up. The clamp covers a
    // long frame that overshoots by a second or more.
    const int seconds = std::max(0, static_cast<int>(std::ceil(video_left_)));
    if (seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    char line[64];
    std::snprintf(line, sizeof line, "Reward in %d s", seconds);
    overlay_.set_line(line);
}

void SimulatedAdMediation::finish_rewarded() {
    // Leaves the payout to the next frame(), so a skipped video takes the same path as one that
    // ran out.
    if (rewarded_showing() && reward_due_) video_left_ = 0.0;
}

bool SimulatedAdMediation::back_key() {
    if (!full_screen_showing()) return false;
    log_ad("the back key closed the ad");
    close();
    return true;
}

void SimulatedAdMediation::set_interstitial_fill(bool fill) {
    // Starts a fresh stock that keeps only the load delay; a load under way is forgotten.
    interstitial_ = Stock{fill, !fill, false, interstitial_.load_delay, 0.0};
}

void SimulatedAdMediation::set_rewarded_fill(bool fill) {
    rewarded_ = Stock{fill, !fill, false, rewarded_.load_delay, 0.0};
}

void SimulatedAdMediation::close() {
    if (showing_ == Showing::None) return;
    if (showing_ == Showing::Rewarded && reward_due_) log_ad("rewarded video closed before its end: no reward");
    // Taken before showing_ is reset, because the refill at the end depends on it.
    const bool was_interstitial = showing_ == Showing::Interstitial;
    showing_ = Showing::None;
    reward_due_ = false;
    overlay_.hide();
    // Mediation keeps an interstitial in stock on its own; rewarded videos load when asked.
    if (was_interstitial) interstitial_.request_load();
}

}  // namespace rh
