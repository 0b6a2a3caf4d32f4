# Sourced by the build scripts: how many compilers and test processes run at once. JOBS wins;
# otherwise one fewer than the cores, and at least one.
cores=$(nproc 2>/dev/null || echo 2)
jobs=${JOBS:-$((cores > 1 ? cores - 1 : 1))}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1, not '$jobs'" >&2
  exit 2
fi
