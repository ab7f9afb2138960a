/*
 * Polls the current swarm's kill count for each kind whose icon is active and rewrites the caption
 * when the number differs from the one in shown_. The icons belong to the objective preview, which
 * turns them on and off.
 */
#include "presentation/KillIconCounts.hpp"

#include <cstdio>

#include "kit/CreatureSwarm.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"
#include "presentation/ObjectiveDialougVideo.hpp"

namespace rh {

void KillIconCounts::Update() {
    ObjectiveDialougVideo* icons = preview.get();
    const CreatureSwarm* swarm = CreatureSwarm::current.get();
    if (icons == nullptr || swarm == nullptr) return;
    for (int kind = 0; kind < static_cast<int>(kFishKindCount); ++kind) {
        const Ref<GameObject>* marker = icons->kill_marker(kind);
        GameObject* icon = marker != nullptr ? marker->get() : nullptr;
        // A hidden icon leaves shown_ untouched, so its new count is written once it is active
        // again.
        if (icon == nullptr || !icon->active_self()) continue;
        const int killed = swarm->killed_of(kind);
        if (killed == shown_[static_cast<std::size_t>(kind)]) continue;
        shown_[static_cast<std::size_t>(kind)] = killed;
        GameObject* caption = icon->child(0);
        Text* text = caption != nullptr ? caption->get_component<Text>() : nullptr;
        if (text == nullptr) continue;
        // The sign takes two bytes in UTF-8; with the longest 32-bit int and the terminator that
        // makes 14 of the 16 bytes.
        std::snprintf(text_, sizeof text_, "\u00d7%d", killed);
        text->set_text(text_);
    }
}

}  // namespace rh
