#!/usr/bin/env bash
# Game code reaches the engine and services only through platform/ headers.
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
[ $bad = 0 ] && echo "layering ok"
exit $bad
