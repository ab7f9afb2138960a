#pragma once
// Scenes and the objects in them. Loads happen at the end of the current frame.
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"

namespace rh {

void load_scene(int build_index);
void load_scene(std::string_view name);
void reload_scene();
int current_scene_index();
std::string_view current_scene_name();

// A new object in the current scene (or under parent).
GameObject& create_object(std::string_view name, GameObject* parent = nullptr);
// Deep copy of a template or scene object with fresh components; references
// inside the copied tree point at the copies.
GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
// Destroyed at the end of the frame; Refs read empty from then on.
void destroy(GameObject& object);
void destroy(Component& component);
// Survives scene loads from now on (only root objects).
void keep_across_scenes(GameObject& object);

// Lookups over the live scene and persistent objects, in scene order.
GameObject* find_object(std::string_view name);
Component* find_component(std::string_view type_name);  // enabled first, else any
void find_components(std::string_view type_name, std::vector<Component*>& out);

template <class T>
T* find_component() {
    return static_cast<T*>(find_component(T::kTypeName));
}

}  // namespace rh
