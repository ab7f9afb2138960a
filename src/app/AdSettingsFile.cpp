#include "app/AdSettingsFile.hpp"

#include "scenes/DataFile.hpp"

namespace rh {

namespace {

FullScreenAdSettings read_full_screen(DataTable t, bool is_video) {
    FullScreenAdSettings s;
    s.ready = t.boolean("ready");
    s.no_fill = t.boolean("no_fill");
    s.load_delay = t.duration("load_delay");
    if (is_video) s.video_length = t.duration("video_length");
    t.reject_unknown_keys();
    return s;
}

}  // namespace

AdSettings load_ad_settings(const std::string& path) {
    const toml::table file = parse_data_file(path);
    DataTable root(file, path);
    AdSettings s;
    s.interstitial = read_full_screen(root.table("interstitial"), false);
    s.rewarded = read_full_screen(root.table("rewarded"), true);
    DataTable banner = root.table("banner");
    s.banner_ad_unit_id = banner.string("ad_unit_id");
    s.banner_no_fill = banner.boolean("no_fill");
    banner.reject_unknown_keys();
    DataTable app = root.table("app");
    s.store_page = app.string("store_page");
    if (s.store_page.rfind("https://", 0) != 0 && s.store_page.rfind("http://", 0) != 0) {
        app.fail("store_page", "\"store_page\" must be an http or https address");
    }
    s.feedback_mail = app.string("feedback_mail");
    app.reject_unknown_keys();
    root.reject_unknown_keys();
    return s;
}

}  // namespace rh
