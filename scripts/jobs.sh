# Sourced by the build scripts: how many compilers and test processes run at once. JOBS wins;
# otherwise every core on a machine of one or two (a small CI machine has nothing else to do),
# and one fewer than the cores on a larger one, so that it stays usable meanwhile.
cores=$(nproc 2>/dev/null || echo 2)
jobs=${JOBS:-$((cores > 2 ? cores - 1 : cores))}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1, not '$jobs'" >&2
  exit 2
fi
