#pragma once
// The full-screen "house ad" that stands in for an interstitial or a rewarded
// video: a blocking backdrop, a title, a countdown line and a close button, on
// a canvas above everything the game draws.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Ui.hpp"

namespace rh {

// The close button's target; the mediation decides what closing means.
class HouseAdView : public Behaviour<HouseAdView> {
public:
    static constexpr std::string_view kTypeName = "HouseAdView";
    std::function<void()> on_close;

    void close() {
        if (on_close) on_close();
    }
    void reflect_handlers(FieldVisitor& v) { v.handler<&HouseAdView::close>("close"); }
};

class HouseAdOverlay {
public:
    static constexpr int kSortOrder = 30500;

    // Builds the hidden overlay in the current world.
    explicit HouseAdOverlay(std::function<void()> on_close);

    void show(std::string_view title, std::string_view line);
    void set_line(std::string_view line);
    void hide();
    bool showing() const;
    // Canvas point at the centre of the close button, while shown.
    std::optional<Vec2> close_point() const;

private:
    Ref<GameObject> root_;
    Ref<Text> title_;
    Ref<Text> line_;
    Ref<GameObject> close_;
};

}  // namespace rh
