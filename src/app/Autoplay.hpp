#pragma once
// A bot that walks the game the way a player would and reports its progress.

namespace rh {

class Game;

// The process exit status: 0 when the bot got through.
int run_autoplay(Game& game);

}  // namespace rh
