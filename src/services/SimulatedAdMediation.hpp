#pragma once
// A local ad mediation: interstitials and rewarded videos are house-ad overlays,
// the standard banner is a strip at the bottom of the screen. Readiness, load
// delay and no-fill come from the settings and can be changed while running.
// Until it is initialised (after the player has answered the consent) it shows
// and loads nothing. Every request is recorded so tests and scenarios can check
// what was asked.
#include <optional>
#include <string>
#include <vector>

#include "platform/AdServices.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "services/AdSettings.hpp"
#include "services/HouseAdView.hpp"

namespace rh {

struct AdRecord {
    std::vector<int> interstitials;  // placements asked to show, in order, ready or not
    int rewarded_shown = 0;
    bool banner_shown = false;
    bool initialized = false;
    bool user_consent = false;
};

class SimulatedAdMediation final : public AdMediation {
public:
    explicit SimulatedAdMediation(const AdSettings& settings);

    void initialize(bool user_consent) override;
    void on_initialized(AdEvent callback) override;
    void show_interstitial(int placement) override;
    void show_banner(int placement) override;
    void hide_banner() override;
    bool is_rewarded_available(int placement) override;
    void load_rewarded(int placement) override;
    void show_rewarded(int placement) override;
    void subscribe_rewarded_completed(AdEvent callback) override;
    void unsubscribe_rewarded_completed(AdEvent callback) override;
    std::string banner_ad_unit_id() override;

    // Once a frame, on the main thread: loads, the video's countdown, events.
    void frame(float real_seconds);

    // true: one ready now and loads succeed; false: none ready and loads find no fill.
    void set_interstitial_fill(bool fill);
    void set_rewarded_fill(bool fill);
    bool interstitial_ready() const { return interstitial_.ready; }
    bool initialized() const { return init_ready_; }
    bool full_screen_showing() const { return overlay_.showing(); }
    bool rewarded_showing() const { return showing_ == Showing::Rewarded && overlay_.showing(); }
    // Plays the showing rewarded video to its end; the completion arrives in the next frame.
    void finish_rewarded();
    // The device back key on the ad's own screen: it closes the ad showing, as its close
    // button would. Whether one was showing.
    bool back_key();
    std::optional<Vec2> close_point() const { return overlay_.close_point(); }
    const AdRecord& record() const { return record_; }
    std::size_t completed_subscriber_count() const { return completed_.size(); }

private:
    struct Stock {
        bool ready = false;
        bool no_fill = false;
        bool loading = false;
        double load_delay = 0.0;
        double load_left = 0.0;

        void request_load();
        void advance(double seconds);
    };
    enum class Showing { None, Interstitial, Rewarded };

    void close();
    // False, with a log line, while nothing may show: the player has not been asked yet.
    bool may_serve(std::string_view what) const;
    void update_countdown();
    void deliver_initialized();

    Stock interstitial_;
    Stock rewarded_;
    double video_length_ = 0.0;
    double video_left_ = 0.0;
    bool reward_due_ = false;
    int shown_seconds_ = -1;  // whole seconds on the countdown line, to redraw only on change
    Showing showing_ = Showing::None;
    std::string banner_unit_;
    std::vector<AdEvent> completed_;
    std::vector<AdEvent> init_waiting_;
    bool init_ready_ = false;
    AdRecord record_;
    HouseAdOverlay overlay_;
    Ref<GameObject> banner_strip_;
};

}  // namespace rh
