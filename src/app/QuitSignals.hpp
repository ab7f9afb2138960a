#pragma once
// SIGTERM and SIGINT ask the game to quit, and it quits the way closing the window does, in
// every mode: each frame looks at the request first. A second signal ends the process at once,
// for a game that does not get to its next frame.
namespace rh {

void install_quit_signals();

// A quit signal has come.
bool quit_signalled();

}  // namespace rh
