/*
 * Draws four separate warnings for the diver: the health bar, the flash on the side a bite came
 * from, the marker for a charging shark out of view, and the pulsing vignette at low health. Each
 * reads the player or the creature swarm every frame and writes straight to its own interface
 * objects. The bite flash and the shark marker both take directions relative to the look
 * controller's transform, and do without one by showing nothing new.
 */
#include "presentation/DangerHud.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/CreatureSwarm.hpp"
#include "kit/DiverVitals.hpp"
#include "kit/PlayerCharacter.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"

namespace rh {

namespace {
// Names of the indicator's children; side_ is used as the index, so this order and ViewSide must
// change together.
constexpr std::string_view kEdges[] = {"Left", "Right", "Ahead", "Behind"};  // by ViewSide

const Transform* view_of(const PlayerCharacter* pc) {
    const LookController* look = pc != nullptr ? pc->LookControllerComponent.get() : nullptr;
    return look != nullptr ? &look->transform() : nullptr;
}
}  // namespace

// The larger of the two components wins: 3 to the right and 2 ahead is right. A tie, such as a
// zero offset, goes to ahead or behind.
ViewSide side_of(Vec3 offset, Vec3 right, Vec3 forward) {
    const float x = dot(offset, normalized(right)), z = dot(offset, normalized(forward));
    if (!std::isfinite(x) || !std::isfinite(z)) return ViewSide::ahead;
    if (std::fabs(x) > std::fabs(z)) return x < 0.0f ? ViewSide::left : ViewSide::right;
    return z < 0.0f ? ViewSide::behind : ViewSide::ahead;
}

void HealthBar::Update() {
    const PlayerCharacter* pc = diver.get();
    if (pc == nullptr) return;
    // A maximum of zero or less would break the division below, so 100 stands in.
    const float most = pc->maxHealth > 0.0f ? pc->maxHealth : 100.0f;
    const float share = std::isfinite(pc->health) ? std::clamp(pc->health / most, 0.0f, 1.0f) : 0.0f;
    if (UiRect* bar = fill.get()) bar->anchor_max.x = share;
    if (Image* image = fillImage.get()) {
        // Green while there is plenty, turning red as it runs out.
        const float u = std::clamp((share - 0.2f) / 0.5f, 0.0f, 1.0f);
        // A share of 0.7 or more is fully healthy, 0.45 is halfway and 0.2 or less is fully hurt.
        image->color = {hurt.r + (healthy.r - hurt.r) * u, hurt.g + (healthy.g - hurt.g) * u,
                        hurt.b + (healthy.b - hurt.b) * u, 1.0f};
    }
    // Whole points, rounded up: a diver still alive never reads 0.
    const int whole = static_cast<int>(std::ceil(share * most - 1e-3f));
    // The text is rebuilt only when the whole number changes. 42.3 points read 43, and the small
    // amount taken off first keeps a rounding error just above 50 from reading 51.
    if (whole == shown_) return;
    shown_ = whole;
    std::snprintf(text_, sizeof text_, "%d", std::max(0, whole));
    if (Text* t = value.get()) t->set_text(text_);
}

void BiteIndicator::flash(Vec3 from, float now) {
    const Transform* view = view_of(diver.get());
    if (view == nullptr) return;
    // The side is fixed at the moment of the bite and does not follow the diver as he turns. A
    // later bite replaces it and restarts the fade.
    side_ = side_of(from - view->position(), view->right(), view->forward());
    flashed_at_ = now;
    GameObject* root = indicator.get();
    if (root == nullptr) return;
    for (std::size_t i = 0; i < std::size(kEdges); ++i) {
        if (GameObject* edge = root->find_child(kEdges[i]))
            edge->set_active(static_cast<int>(i) == static_cast<int>(side_));
    }
    root->set_active(true);
}

void BiteIndicator::Update() {
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    const float now = Time::time();
    bites_.read(swarm, swarm != nullptr ? &swarm->events().bites : nullptr, [&](const Bite& b) { flash(b.from, now); });
    GameObject* root = indicator.get();
    if (root == nullptr || !root->active_self()) return;
    const float age = now - flashed_at_;
    // With flashSeconds at 0 this returns before the division below. A negative age means the
    // clock reads earlier than the stamp.
    if (age >= flashSeconds || age < 0.0f) {
        root->set_active(false);
        return;
    }
    // At once at full strength, then ebbing away.
    const float strength = 1.0f - (age / flashSeconds) * (age / flashSeconds);
    // Halfway through the flash the alpha is 1 - 0.5 * 0.5 = 0.75.
    if (GameObject* edge = root->find_child(kEdges[static_cast<int>(side_)])) {
        if (Image* image = edge->get_component<Image>()) image->color.a = strength;
    }
}

// Off screen: moves the marker to the edge the shark lies beyond and turns its chevron
// that way; false (to hide it) while the shark is in view.
bool ChargeMarker::place(const Vec3& shark) {
    const PlayerCharacter* pc = diver.get();
    const Transform* view = view_of(pc);
    GameObject* m = marker.get();
    if (view == nullptr || m == nullptr) return false;
    const Vec3 local = inverse(view->rotation()) * (shark - view->position());
    // A view was found above, so the player and its look controller are known to exist here.
    const Camera* lens = pc->LookControllerComponent->get_component<Camera>();
    const float tan_v =
        std::tan(std::clamp(lens != nullptr ? lens->fieldOfView : 60.0f, 5.0f, 170.0f) * 0.5f * kDegToRad);
    const float aspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
    const float tan_h = tan_v * aspect;
    if (!is_finite(local)) return false;
    // The bounds are 92% of the screen, so the marker comes on just before the shark slips out. At
    // 60 degrees and 10 units ahead, the vertical bound is about 5.3 where the screen ends at 5.8.
    if (local.z > 0.0f && std::fabs(local.x) < local.z * tan_h * 0.92f &&
        std::fabs(local.y) < local.z * tan_v * 0.92f) {
        return false;
    }
    float u = local.x / std::max(tan_h, 1e-3f), w = local.y / std::max(tan_v, 1e-3f);
    // Behind the diver it points down, to the way round that is nearer.
    if (local.z <= 0.0f) w -= std::fabs(local.z) / std::max(tan_v, 1e-3f) + 1.0f;
    // Sine-like part first, so 0 is up and a quarter turn is right.
    const float turn = std::atan2(u, w);  // clockwise from up
    const float dx = std::sin(turn), dy = std::cos(turn);
    const float reach = 0.5f - inset;
    // The smaller factor is where the ray from the middle first meets the inset frame; 1e9 rules
    // out a side the ray runs along. With an inset of 0.1 and a turn to the right, k is 0.4 and
    // the anchor lands at (0.9, 0.5).
    const float k = std::min(std::fabs(dx) > 1e-4f ? reach / std::fabs(dx) : 1e9f,
                             std::fabs(dy) > 1e-4f ? reach / std::fabs(dy) : 1e9f);
    if (UiRect* rect = m->get_component<UiRect>()) {
        const Vec2 at{0.5f + dx * k, 0.5f - dy * k};
        rect->anchor_min = at;
        rect->anchor_max = at;
    }
    // Rounds to eighths of a circle, and the mask wraps negatives: right is 2, and up-left is -1,
    // which becomes 7.
    const int way = static_cast<int>(std::lround(turn / (kPi * 0.25f))) & 7;
    if (sprite_[8] != static_cast<char>('0' + way)) {
        sprite_[8] = static_cast<char>('0' + way);
        if (Image* image = m->get_component<Image>()) image->sprite.assign(sprite_);
    }
    return true;
}

void ChargeMarker::Update() {
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    const PlayerCharacter* pc = diver.get();
    const Transform* view = view_of(pc);
    GameObject* m = marker.get();
    if (m == nullptr) return;
    // The nearest shark turning or rushing at the diver.
    const FishBody* nearest = nullptr;
    float best = 1e30f;
    if (swarm != nullptr && view != nullptr && pc != nullptr && !pc->dead()) {
        for (const FishBody& f : swarm->sim().fish()) {
            if (!f.alive || (f.mode != FishMode::telegraph && f.mode != FishMode::attack)) continue;
            const float d2 = length_squared(f.position - view->position());
            if (d2 < best) {
                best = d2;
                nearest = &f;
            }
        }
    }
    // Only the nearest charging shark counts: while that one is in view the marker stays hidden,
    // even if another is coming from behind.
    const bool shown = nearest != nullptr && place(nearest->position);
    if (m->active_self() != shown) m->set_active(shown);
    if (!shown) return;
    if (Image* image = m->get_component<Image>()) {
        // Swings between 0.4 and 1, nearly twice a second.
        image->color.a = 0.7f + 0.3f * std::sin(Time::time() * 12.0f);
    }
}

void HurtVignette::Update() {
    const PlayerCharacter* pc = diver.get();
    Image* picture = image.get();
    if (picture == nullptr) return;
    const float low = vitals ? vitals->lowHealth : 35.0f;
    float alpha = 0.0f;
    if (pc != nullptr && low > 0.0f && pc->health <= low) {
        const float how_hurt = std::clamp(1.0f - pc->health / low, 0.0f, 1.0f);
        // A heartbeat: a quick double swell a little more than once a second.
        const float phase = std::fmod(Time::time() * 1.2f, 1.0f);
        // The swells peak at phases 0 and 0.22 of a cycle of about 0.83 s, so the second follows
        // some 0.18 s after the first.
        const float beat = std::exp(-phase * 14.0f) + 0.6f * std::exp(-std::fabs(phase - 0.22f) * 18.0f);
        // At half the threshold how_hurt is 0.5, so the alpha moves between about 0.62 and 0.78 of
        // strongest.
        alpha = strongest * (0.55f + 0.45f * how_hurt) * (0.8f + 0.2f * std::min(1.0f, beat));
        if (pc->dead()) alpha = strongest;
    }
    picture->color.a = alpha;
    GameObject& o = picture->game_object();
    if (o.active_self() != (alpha > 0.003f)) o.set_active(alpha > 0.003f);
}

}  // namespace rh
