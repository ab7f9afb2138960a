#pragma once
// A local banner ad service: each view is a panel at its size and position in
// density-independent units. Loads finish in the next frame, or fail with no fill,
// or fail while the ad mediation that starts it is not initialised.
// A shown banner takes the taps over its rectangle, as a real one does: each is an
// ad click, recorded, and nothing under the banner sees it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdServices.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace rh {

class GameObject;

struct BannerViewRecord {
    int id = 0;
    std::string ad_unit_id;
    int width = 0, height = 0, x = 0, y = 0;
    std::vector<std::pair<std::string, std::string>> extras;  // of its last load request
    bool loaded = false;
    bool hidden = false;
    int clicks = 0;  // taps on the shown banner
};

// The banner's own object: the target of its taps.
class BigBannerView : public Behaviour<BigBannerView> {
public:
    static constexpr std::string_view kTypeName = "BigBannerView";
    std::function<void()> on_click;

    void click() {
        if (on_click) on_click();
    }
    void reflect_handlers(FieldVisitor& v) { v.handler<&BigBannerView::click>("click"); }
};

class SimulatedBannerService final : public BannerService {
public:
    static constexpr int kSortOrder = 29100;

    // initialized: whether the mediation has been initialised (empty: always).
    explicit SimulatedBannerService(bool no_fill, std::function<bool()> initialized = {});

    int create_view(std::string_view ad_unit_id, int width, int height, int x, int y) override;
    void set_failure_handler(int view, BannerFailureHandler handler) override;
    void load(int view, const BannerRequest& request) override;
    void hide(int view) override;
    void destroy(int view) override;

    void frame();
    void set_no_fill(bool no_fill) { no_fill_ = no_fill; }
    // Views created and not yet destroyed, oldest first.
    std::vector<BannerViewRecord> live_views() const;
    std::optional<BannerViewRecord> newest_view() const;

private:
    struct View {
        BannerViewRecord record;
        BannerFailureHandler on_failure = nullptr;
        bool load_pending = false;
        bool refused = false;  // asked to load before the mediation was initialised
        Ref<GameObject> object;
    };
    View* find(int id);
    void clicked(int view);

    bool no_fill_;
    std::function<bool()> initialized_;
    int next_id_ = 1;
    std::vector<View> views_;
    Ref<GameObject> canvas_;
};

}  // namespace rh
