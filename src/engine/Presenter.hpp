#pragma once
// What shows the frames when there is a window: device events in before the
// frame, the drawn frame out after it. Headless play has none.
#include <string>

namespace rh {

class World;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Device events since the last frame, queued into the world's input and UI.
    virtual void poll(World& world) = 0;
    // The player closed the window, or the display went away (the game then quits through
    // its quit lifecycle).
    virtual bool close_requested() const = 0;
    // The display server went away: nothing more can be shown or read from it.
    virtual bool display_lost() const { return false; }
    // The world is about to be destroyed: nothing of it (clips, sources) may be read after,
    // by any thread.
    virtual void release_world() {}
    // Draws the world as it stands and shows it.
    virtual void present(World& world) = 0;
    // Whether the mouse is taken for looking around (the pointer hidden and held), as
    // the game asked of the window; whether a desktop grants it is the desktop's.
    virtual bool mouse_looks_around() const { return false; }
    // Draws the world and writes that frame as PNG; false with a message when it cannot.
    virtual bool screenshot(World& world, const std::string& png_file, std::string& error) = 0;
};

}  // namespace rh
