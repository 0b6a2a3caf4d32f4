#!/usr/bin/env bash
# A first level funnel before anyone has played the levels: plays PLAYERS headless players (200
# unless given), each with a data folder of its own under OUT (with the run's report.jsonl beside
# the game's files), prints the funnel of their local records and draws it as OUT/funnel.svg.
#   scripts/player-funnel.sh OUT [PLAYERS] [-- HEADLESS OPTION...]
# The options after -- go to every player's run (--levels FILE, --analytics-endpoint URL).
#
# Player i plays with --seed i. Each of their tries is the hint's swipe with a share between 0.4
# and 0.9, spread evenly over the players, else a swipe of their own at random. A player has a
# patience of tries drawn from an exponential of mean 150 (most stop early, a few play long) and
# gives up on a level after 12 tries on it without finishing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: scripts/player-funnel.sh OUT [PLAYERS] [-- HEADLESS OPTION...]"

out=${1:?$usage}
shift
players=200
if [[ $# -gt 0 && $1 != -- ]]; then
  players=$1
  shift
fi
if ! [[ $players =~ ^[1-9][0-9]*$ ]]; then
  echo "PLAYERS must be a whole number of at least 1, not '$players'" >&2
  exit 2
fi
if [[ $# -gt 0 ]]; then
  [[ $1 == -- ]] || { echo "$usage" >&2; exit 2; }
  shift
fi
# The players' progress would carry over into another run, so a folder of an earlier run is
# replaced; one that holds anything else is left alone.
if [[ -d $out && -n "$(find "$out" -mindepth 1 -maxdepth 1 ! -name 'player-*' ! -name funnel.svg)" ]]; then
  echo "$out holds files of its own; give a new folder, or one of an earlier run" >&2
  exit 2
fi

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build-release.sh" edgefall-headless edgefall-levels
source "$root/scripts/jobs.sh"
headless="$root/build/release/frontends/headless/edgefall-headless"
rm -rf "$out"/player-* "$out/funnel.svg"
mkdir -p "$out"

# Players first, first + jobs, ... one after the other; a player whose run fails stops its stripe.
play_stripe() {
  local first=$1 i share patience
  shift
  for ((i = first; i <= players; i += jobs)); do
    # Even spreads of the hint share and of the patience's quantile (golden and plastic ratios),
    # the same on every machine.
    read -r share patience < <(awk -v i="$i" 'BEGIN {
      u = i * 0.6180339887; u -= int(u); v = i * 0.7548776662; v -= int(v)
      printf "%.3f %d\n", 0.4 + 0.5 * u, 1 - 150 * log(1 - v) }')
    mkdir -p "$out/player-$i"
    "$headless" --seed "$i" --data-dir "$out/player-$i" --random-swipes "$patience" --follow-hints "$share" \
      --give-up 12 "$@" >"$out/player-$i/report.jsonl"
  done
}
stripes=()
for ((first = 1; first <= jobs && first <= players; first++)); do
  play_stripe "$first" "$@" &
  stripes+=($!)
done
failed=0
for stripe in "${stripes[@]}"; do
  wait "$stripe" || failed=1
done
if ((failed)); then
  echo "a player's run failed, as said above; each player's report is in $out/player-N/report.jsonl" >&2
  exit 1
fi
"$root/build/release/tools/edgefall-levels" funnel "$out"/player-*/analytics.jsonl --svg "$out/funnel.svg"
