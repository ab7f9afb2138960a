#!/usr/bin/env bash
# Game code reaches the engine and services only through platform/ headers
# (and the kit's own headers in kit/).
set -u
src=$1
bad=0
for layer in level player presentation shell ads kit; do
  [ -d "$src/$layer" ] || continue
  if hits=$(grep -rnE '#include +"(engine|services|scenes|app)/|#include +<SDL' "$src/$layer"); then
    echo "$hits"
    bad=1
  fi
done
for layer in platform; do
  if hits=$(grep -rnE '#include +"(engine|services|scenes|app|level|player|presentation|shell|ads|kit)/' "$src/$layer"); then
    echo "$hits"
    bad=1
  fi
done
# The kit is game-side too, below the game's own components: it sees platform/ only.
if hits=$(grep -rnE '#include +"(level|player|presentation|shell|ads)/' "$src/kit"); then
  echo "$hits"
  bad=1
fi
[ $bad = 0 ] && echo "layering ok"
exit $bad
