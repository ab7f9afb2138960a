#!/usr/bin/env bash
# The build keeps each layer to its own headers and those of the layers below it
# (an upward include does not compile). What it cannot see is a third-party
# header, which every layer finds on the system path: the game's layers and the
# interfaces beneath them reach SDL, GL, OpenAL, SQLite, FFmpeg, curl and the TOML
# reader only through the engine, the services and the data loaders, and JSON
# only through the services.
set -u
src=$1
bad=0
for layer in platform kit state ads player presentation shell level audio; do
  [ -d "$src/$layer" ] || continue
  if hits=$(grep -rnE '#include +<(SDL|GL/|AL/|epoxy/|sqlite3|curl/|libav|libsw|toml\+\+/)' "$src/$layer"); then
    echo "$hits"
    bad=1
  fi
done
# JSON is written by the services alone.
if hits=$(grep -rnE '#include +<nlohmann/' "$src" | grep -v "^$src/services/"); then
  echo "$hits"
  bad=1
fi
[ $bad = 0 ] && echo "layering ok"
exit $bad
