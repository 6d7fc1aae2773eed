#!/usr/bin/env bash
# Proves the README's two commands on a minimal Debian 12 system. Builds a
# `debootstrap --variant=minbase bookworm` root from the mirror this machine's apt
# sources name, clones the committed HEAD of this checkout into it, and there runs
# ./scripts/test.sh, then ./scripts/run.sh on the offscreen platform: that passes
# when the sample bank is installed in the data folder and the program is still
# running after a few seconds. Exits non-zero when either fails. Runs as root.
#
#   --workdir DIR  where the roots are made (default $MORVA_FRESH_DIR, else
#                  /tmp/morva-fresh)
#   --keep         keep the debootstrapped system in DIR, so that a later run
#                  starts from it; every run still tests a fresh copy of it
#                  with a fresh clone
#   --seconds N    how long the program must keep running (default 10)
#   --jobs N       build and test with at most N jobs (default: every core)
set -euo pipefail

usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }

work="${MORVA_FRESH_DIR:-/tmp/morva-fresh}"
keep=0
seconds=10
jobs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --workdir) work="${2:?--workdir needs a folder}"; shift 2 ;;
    --keep) keep=1; shift ;;
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "--seconds takes a whole number" >&2; exit 2 ;; esac
case "$jobs" in *[!0-9]*|0) echo "--jobs takes a whole number above 0" >&2; exit 2 ;; esac

if [ "$(id -u)" -ne 0 ]; then
  echo "This script builds and enters a chroot, so it must run as root." >&2
  exit 1
fi

src="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$work"
work="$(realpath "$work")"
case "$work" in
  /|*[[:space:]]*) echo "Choose a work folder other than '$work' (not /, no spaces)." >&2; exit 2 ;;
esac
base="$work/base"
root="$work/root"
checkout=/root/morvatrainer
started=$(date +%s)
made_base=0

# Every mount below the work folder, deepest first: ours, and any that an
# interrupted debootstrap left behind.
mounts_below() {
  awk -v w="$work/" 'index($2, w) == 1 { print $2 }' /proc/self/mounts | sort -r
}

# The long steps run in the background, each in a process group of its own, so
# that a signal is acted on at once; this holds the group of the step under way.
step_group=""

# Processes in a process group this script made, or whose root lies in the work
# folder (only this script chroots there); they must go before the mounts can.
stop_our_processes() {
  local sig="$1" p r found=1
  if [ -n "$step_group" ]; then kill "-$sig" -- "-$step_group" 2>/dev/null && found=0; fi
  for p in /proc/[0-9]*; do
    r=$(readlink "$p/root" 2>/dev/null) || continue
    case "$r/" in
      "$work"/*) kill "-$sig" "${p#/proc/}" 2>/dev/null && found=0 ;;
    esac
  done
  return $found
}

unmount_all() {
  local m
  if stop_our_processes TERM; then
    sleep 2
    if stop_our_processes KILL; then sleep 1; fi
  fi
  for m in $(mounts_below); do
    umount "$m" 2>/dev/null || umount -l "$m" || true
  done
}

# Never remove a tree with a mount in it: a bound /dev would go with it.
remove_tree() {
  local dir="$1"
  [ -e "$dir" ] || return 0
  if awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    echo "Not removing $dir: something is still mounted in it." >&2
    return 1
  fi
  rm -rf --one-file-system -- "$dir"
}

cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  unmount_all
  remove_tree "$root" || rc=1
  remove_tree "$base.part" || rc=1
  if [ "$keep" -eq 0 ] && [ "$made_base" -eq 1 ]; then
    remove_tree "$base" || rc=1
    rm -f -- "$work/base.ok"
  fi
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# "URI SUITE" for each Debian 12 source this machine's apt reads, in both the
# one-line and the deb822 form; disabled entries and other archives are skipped.
host_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      { sub(/#.*/, "") }
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
        uri = $i; suite = $(i + 1); main = 0
        for (j = i + 2; j <= NF; j++) if ($j == "main") main = 1
        if (main) print uri, suite
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(   u, s, nu, ns, a, b, i, j) {
        if (types ~ /(^| )deb( |$)/ && enabled !~ /^(no|false)$/ && comps ~ /(^| )main( |$)/) {
          nu = split(uris, a, " "); ns = split(suites, b, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print a[i], b[j]
        }
        types = uris = suites = comps = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:.*/, "", key)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value); gsub(/[ \t]+/, " ", value)
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") comps = value
        else if (key == "enabled") enabled = tolower(value)
      }
      END { flush() }' "$f"
  done
}

mapfile -t sources < <(host_sources | awk '$2 ~ /^bookworm(-updates|-security)?$/' | awk '!seen[$0]++')
mirror=""
for s in "${sources[@]}"; do
  if [ "${s#* }" = bookworm ]; then mirror="${s%% *}"; break; fi
done
if [ -z "$mirror" ]; then
  mirror=http://deb.debian.org/debian
  sources=("$mirror bookworm")
fi
echo "Mirror: $mirror"

if ! command -v debootstrap >/dev/null; then
  echo "Installing debootstrap"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

# Leftovers of an interrupted run.
unmount_all
remove_tree "$root"
remove_tree "$base.part"

if [ -f "$work/base.ok" ] && [ -d "$base" ]; then
  echo "Reusing the minimal system in $base"
else
  rm -f -- "$work/base.ok"
  remove_tree "$base"
  made_base=1
  echo "Building a minimal Debian 12 system (debootstrap --variant=minbase bookworm)"
  setsid debootstrap --variant=minbase bookworm "$base.part" "$mirror" \
    >"$work/debootstrap.log" 2>&1 </dev/null &
  step_group=$!
  wait "$step_group" || {
    tail -n 20 "$work/debootstrap.log" >&2
    echo "debootstrap failed; its log is $work/debootstrap.log" >&2
    exit 1
  }
  step_group=""
  mv -- "$base.part" "$base"
  touch "$work/base.ok"
fi

cp -a -- "$base" "$root"
for s in "${sources[@]}"; do echo "deb ${s%% *} ${s#* } main"; done >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# Package scripts must not start daemons inside the chroot, where they would
# outlive the run and hold its mounts.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

head=$(git -C "$src" rev-parse HEAD)
if [ -n "$(git -C "$src" status --porcelain)" ]; then
  echo "Note: uncommitted changes in $src are not part of this check."
fi
echo "Cloning $head"
git clone -q --no-checkout --no-hardlinks "$src" "$root$checkout"
git -C "$root$checkout" checkout -q --detach "$head"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

# A login's environment on the new system: nothing of this shell's comes along.
in_root=(chroot "$root" /usr/bin/env -i
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM="${TERM:-dumb}")
# nproc, which the scripts size their builds and test runs by, honours this.
[ -n "$jobs" ] && in_root+=(OMP_NUM_THREADS="$jobs")

echo "Running ./scripts/test.sh in the minimal system (log: $work/test.log)"
setsid "${in_root[@]}" /bin/bash -c "cd $checkout && ./scripts/test.sh" \
  >"$work/test.log" 2>&1 </dev/null &
pid=$!
step_group=$pid
tail -n +1 -f --pid="$pid" "$work/test.log" &
test_rc=0
wait "$pid" || test_rc=$?
wait
step_group=""
summary=$(grep -E '^[0-9]+% tests passed' "$work/test.log" | tail -n 1 || true)

echo "Running ./scripts/run.sh in the minimal system (log: $work/run.log)"
run_ok=0
run_msg=""
data="$root/root/.local/share/Tavrolind/OxaSetup/Grellvane/Velskarend"
# exec all the way down, so that this process id becomes the program's.
setsid "${in_root[@]}" QT_QPA_PLATFORM=offscreen /bin/bash -c "cd $checkout && exec ./scripts/run.sh" \
  >"$work/run.log" 2>&1 </dev/null &
pid=$!
step_group=$pid
# run.sh installs and builds what test.sh left undone first; give that its time.
deadline=$(( $(date +%s) + 900 ))
while kill -0 "$pid" 2>/dev/null && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != morvatrainer ]; do
  if [ "$(date +%s)" -ge "$deadline" ]; then break; fi
  sleep 1
done
if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = morvatrainer ]; then
  sleep "$seconds"
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != morvatrainer ]; then
    run_msg="the program stopped within $seconds seconds"
  elif [ ! -s "$data/Pelmarith-Lodrane.mdb" ]; then
    run_msg="no sample bank in the data folder"
  else
    run_ok=1
    run_msg="the sample bank is installed and the program ran for $seconds seconds"
  fi
elif kill -0 "$pid" 2>/dev/null; then
  run_msg="the program had not started after 15 minutes"
else
  run_msg="run.sh ended before the program started"
fi
kill -TERM "$pid" 2>/dev/null || true
for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
step_group=""
if [ "$run_ok" -eq 0 ]; then tail -n 30 "$work/run.log"; fi

elapsed=$(( $(date +%s) - started ))
echo
echo "=== Minimal Debian 12 system, commit $head"
if [ "$test_rc" -eq 0 ]; then echo "test.sh: passed"; else echo "test.sh: FAILED (exit $test_rc)"; fi
echo "  ${summary:-no CTest summary line}"
if [ "$run_ok" -eq 1 ]; then echo "run.sh: passed, $run_msg"; else echo "run.sh: FAILED, $run_msg"; fi
printf 'Elapsed: %dm %02ds\n' $((elapsed / 60)) $((elapsed % 60))
[ "$test_rc" -eq 0 ] && [ "$run_ok" -eq 1 ]
