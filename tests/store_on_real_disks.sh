#!/usr/bin/env bash
# The real binary on a real full disk (a tiny tmpfs) and on a read-only mount: the player's
# progress is kept, play goes on, the player is told once, and analytics.jsonl keeps whole
# lines; a change never committed is never played with. Needs root to mount (and the sqlite3
# shell to leave a store as a dying writer would); skipped (77) otherwise.
set -u
bin=$1
[ "$(id -u)" = 0 ] || { echo "skipped: needs root to mount a tmpfs"; exit 77; }
command -v sqlite3 >/dev/null || { echo "skipped: needs the sqlite3 shell"; exit 77; }

work=$(mktemp -d)
disk=$work/disk
ro=$work/ro
mkdir -p "$disk" "$ro"
cleanup() {
  mountpoint -q "$ro" && umount "$ro"
  mountpoint -q "$disk" && umount "$disk"
  rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: tmpfs cannot be mounted here"
  exit 77
fi

failed=0
check() {  # check DESCRIPTION COMMAND…
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
play() {  # play DIR SCRIPT-TEXT: runs the game on a scenario, output in $out, status in $code
  printf '%s\n' "$2" >"$work/script.scn"
  out=$("$bin" --headless --data-dir "$1" --script "$work/script.scn" 2>&1)
  code=$?
  printf '%s\n' "$out" | sed 's/^/  | /'
}
no_moved_aside() { ! ls "$1" | grep -q corrupt; }
lacks() { ! grep -qF -- "$1" <<<"$out"; }
every_line_whole() {  # each line is one whole event object
  [ ! -s "$1" ] && return 0
  [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ] || return 1
  ! grep -qv '^{"event":".*","kind":"[a-z_]*","time":[0-9.]*,"level":[0-9a-z]*}$' "$1"
}

# Progress on a disk that then fills up.
play "$disk" 'pref set unlockLevel int 5'
check "progress stored" [ "$code" = 0 ]
cp "$disk/prefs.sqlite3" "$work/before.sqlite3"
# Whole lines up to 20 bytes short of a page, so the next event is cut by the full disk.
event_line() { printf '{"event":"%s","kind":"design","time":1700000000.000,"level":1}\n' "$1"; }
for _ in $(seq 1 50); do event_line levelstarted1; done >"$disk/analytics.jsonl"
pad=$((4096 - 20 - $(stat -c %s "$disk/analytics.jsonl") - $(event_line "" | wc -c)))
event_line "$(head -c "$pad" /dev/zero | tr '\0' x)" >>"$disk/analytics.jsonl"
cp "$disk/analytics.jsonl" "$work/before.jsonl"
dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null
play "$disk" 'expect pref unlockLevel 5
expect toast "Progress cannot be saved: the disk is full."
scene Level1
wait 1
pref set unlockLevel int 6
expect pref unlockLevel 6'
check "a full disk: the game plays on its stored values" [ "$code" = 0 ]
check "a full disk: the player is told on start" grep -qF "reefhunt: Progress cannot be saved: the disk is full." <<<"$out"
check "a full disk: nothing moved aside" no_moved_aside "$disk"
check "a full disk: the store is untouched" cmp -s "$disk/prefs.sqlite3" "$work/before.sqlite3"
check "a full disk: analytics.jsonl keeps whole lines only" every_line_whole "$disk/analytics.jsonl"
check "a full disk: the cut event is gone entirely" cmp -s "$disk/analytics.jsonl" "$work/before.jsonl"

# Room again: the same store saves.
rm -f "$disk/fill"
play "$disk" 'expect pref unlockLevel 5
pref set unlockLevel int 6'
play "$disk" 'expect pref unlockLevel 6'
check "room again: progress is saved in the same store" [ "$code" = 0 ]

# The same store on a read-only mount.
mount --bind "$disk" "$ro" && mount -o remount,bind,ro "$ro"
play "$ro" 'expect pref unlockLevel 6
expect toast "Progress will not be saved: save is read-only."
pref set unlockLevel int 7
expect pref unlockLevel 7'
check "read-only: the game plays on its stored values" [ "$code" = 0 ]
check "read-only: the player is told" grep -qF "reefhunt: Progress will not be saved: save is read-only." <<<"$out"
umount "$ro"
play "$disk" 'expect pref unlockLevel 6'
check "read-only: nothing was written" [ "$code" = 0 ]

# A store whose writer died in the middle of a change (unlockLevel 3 to 7, in rollback-journal
# mode), then found on a read-only mount: the half-written 7 is never played with.
store() { sqlite3 -batch "$1/prefs.sqlite3" "$2" >/dev/null; }
ours='PRAGMA application_id = 1380337748; PRAGMA user_version = 1;
CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL COLLATE BINARY, type INTEGER NOT NULL, value) WITHOUT ROWID;'
rm -rf "${disk:?}"/*
store "$disk" "PRAGMA journal_mode = DELETE; $ours INSERT INTO prefs VALUES('unlockLevel', 1, 3);"
# Enough rows after the change that the small cache spills it into the file before the writer dies.
(sqlite3 -batch "$disk/prefs.sqlite3" >/dev/null <<'SQL'
PRAGMA cache_size = 10;
BEGIN;
UPDATE prefs SET value = 7 WHERE key = 'unlockLevel';
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO prefs SELECT 'zz' || i, 3, hex(randomblob(1500)) FROM n;
.system kill -9 $PPID
SQL
) 2>/dev/null
check "hot journal: the writer died mid-change" [ -s "$disk/prefs.sqlite3-journal" ]
cp "$disk/prefs.sqlite3" "$work/half-written.sqlite3"
mount --bind "$disk" "$ro" && mount -o remount,bind,ro "$ro"
play "$ro" 'expect pref unlockLevel 3'
check "hot journal, read-only: start-up is refused" [ "$code" = 2 ]
check "hot journal, read-only: the player is told why" grep -qF "prefs.sqlite3: it holds a change that was never finished (in prefs.sqlite3-journal)" <<<"$out"
check "hot journal, read-only: the 7 never committed is not played with" lacks "got 7"
out=$("$bin" --notifications --data-dir "$ro" 2>&1)
check "hot journal, read-only: the reminders are not listed from it" grep -qF "it holds a change that was never finished" <<<"$out"
umount "$ro"
check "hot journal, read-only: the files are left as they were" cmp -s "$disk/prefs.sqlite3" "$work/half-written.sqlite3"
play "$disk" 'expect pref unlockLevel 3'
check "hot journal, writable again: the change is undone and 3 is played" [ "$code" = 0 ]

# The latest progress in a WAL whose -shm is gone, on a read-only mount: the player is told
# that it cannot be read there, and why.
rm -rf "${disk:?}"/*
store "$disk" "PRAGMA journal_mode = WAL; $ours INSERT INTO prefs VALUES('unlockLevel', 1, 3);"
(cd "$disk" && sqlite3 -batch prefs.sqlite3 "PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 7 WHERE key = 'unlockLevel';" \
  ".system cp prefs.sqlite3 db.kept; cp prefs.sqlite3-wal wal.kept" >/dev/null &&
  mv db.kept prefs.sqlite3 && mv wal.kept prefs.sqlite3-wal && rm -f prefs.sqlite3-shm)
mount --bind "$disk" "$ro" && mount -o remount,bind,ro "$ro"
play "$ro" 'expect pref unlockLevel 3
expect toast "Latest progress cannot be read and none will be saved: save is read-only and its -shm file is missing."'
check "WAL without -shm, read-only: the player is told the latest cannot be read" [ "$code" = 0 ]
check "WAL without -shm, read-only: and on stderr" grep -qF "reefhunt: Latest progress cannot be read and none will be saved" <<<"$out"
umount "$ro"
play "$disk" 'expect pref unlockLevel 7'
check "WAL without -shm, writable again: the latest progress is there" [ "$code" = 0 ]

# A disk that fills up after the second level and stays full. The bot is stopped the moment it
# reports that level, the disk is filled, and it plays on.
rm -rf "${disk:?}"/*
mkfifo "$work/bot.out"
"$bin" --headless --autoplay --data-dir "$disk" >"$work/bot.out" 2>"$work/bot.err" &
bot=$!
out=
while IFS= read -r line; do
  out+="$line"$'\n'
  case $line in
    "autoplay: level 2 won"*)
      kill -STOP "$bot"
      dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null
      kill -CONT "$bot" ;;
  esac
done <"$work/bot.out"
wait "$bot"
code=$?
printf '%s' "$out" | sed 's/^/  | /'
sed 's/^/  ! /' "$work/bot.err"
check "filled mid-run: the bot plays every level" grep -qF "autoplay: total: 8 of 8 won" <<<"$out"
check "filled mid-run: the totals say what was not saved" grep -qF "not saved, unlockLevel 9 among them (the save holds 3)" <<<"$out"
check "filled mid-run: the player is told once" [ "$(grep -cxF "reefhunt: Progress cannot be saved: the disk is full." "$work/bot.err")" = 1 ]
check "filled mid-run: the run fails" [ "$code" = 3 ]
rm -f "$disk/fill"
play "$disk" 'expect pref unlockLevel 3'
check "filled mid-run: what was saved before stays saved" [ "$code" = 0 ]

exit $failed
