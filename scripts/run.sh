#!/usr/bin/env bash
# Installs what is missing, builds, installs the sample question bank into the
# data folder when there is no database yet, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh

common="${LODRANE_COMMON_APPDATA:-${XDG_DATA_HOME:-$HOME/.local/share}}"
data="${common%/}/Tavrolind/OxaSetup/Grellvane/Velskarend"
mkdir -p "$data/results" "$data/Simures"
db="$data/Pelmarith-Lodrane.mdb"
if [ ! -f "$db" ]; then
  # A journal or log left beside a deleted database would be replayed into the new
  # one when it is opened, bringing back old users or corrupting the bank.
  rm -f -- "$db-journal" "$db-wal" "$db-shm"
  cp build/bank/Pelmarith-Lodrane.mdb "$db.part"
  mv -f -- "$db.part" "$db"
  echo "Installed the sample question bank in $data"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found; starting under Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/morvatrainer
fi
exec ./build/morvatrainer
