#pragma once
// The thrown nets, seen: each child of this object stands for one of the hunted
// swarm's net slots and has two models under it, the bundle in flight (child 0)
// and the spread net (child 1). Every frame the one that fits is shown where its
// net is; a net that has just opened grows to its full spread.
#include <cstddef>

#include "platform/Component.hpp"

namespace rh {

class NetModels : public Behaviour<NetModels> {
public:
    static constexpr std::string_view kTypeName = "NetModels";

    void LateUpdate() override;
    void OnDisable() override;

private:
    void hide_from(std::size_t first);
};

}  // namespace rh
