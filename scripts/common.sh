# Sourced by the scripts in this folder that build or test: strict mode, the source root as working
# folder, the build root, a report of the step and command that failed, and the steps they share
# (configuring a preset, building and testing it, running ctest with its results kept).
#
#   BUILD_ROOT    where the build folders go (default: build/ in the source tree)
#   TEST_RESULTS  if set, each ctest run writes a JUnit file into this folder (scripts/test reads
#                 them for its closing line)

set -Eeuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD_ROOT=${BUILD_ROOT:-build}
mkdir -p "$BUILD_ROOT"
BUILD_ROOT=$(cd "$BUILD_ROOT" && pwd)
export BUILD_ROOT
if [ -n "${TEST_RESULTS:-}" ]; then
  mkdir -p "$TEST_RESULTS"
  TEST_RESULTS=$(cd "$TEST_RESULTS" && pwd)
  export TEST_RESULTS
fi

script_name=${0#"$PWD"/}
current_step="start"
trap 'status=$?; echo "FAILED: $script_name: $current_step: \`$BASH_COMMAND\` exited with $status" >&2' ERR

# step <name>: names what follows, for the log and for the failure report.
step() {
  current_step=$1
  echo "=== $1 (at $SECONDS s)"
}

# quiet <log> <command...>: runs a command with its output in <log>, shown only if it fails.
quiet() {
  local log=$1 status=0
  shift
  "$@" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    cat "$log" >&2
    echo "FAILED: $script_name: $current_step: \`$*\` exited with $status (output above)" >&2
    exit $status
  fi
}

# configure <preset> [<folder> [<cmake arguments>...]]: configures <folder> (default
# $BUILD_ROOT/<preset>) with the preset; its compilers and linkers wait for a free slot when
# scripts/test runs builds side by side (scripts/job-slot, which runs the command at once otherwise:
# always set, so that a folder is not rebuilt for a changed command line). The configure step's own
# small checks take no slot.
configure() {
  local preset=$1 dir=${2:-$BUILD_ROOT/$1} launcher="$PWD/scripts/job-slot"
  shift $(($# < 2 ? $# : 2))
  step "$(basename "$dir"): configure"
  quiet "$dir.configure.log" env -u JOB_SLOT_DIR cmake --preset "$preset" -B "$dir" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" "$@"
}

# build <preset> [<folder> [<cmake arguments>...]]: configures <folder> as configure does, and
# builds it.
build() {
  local dir=${2:-$BUILD_ROOT/$1}
  configure "$@"
  step "$(basename "$dir"): build"
  cmake --build "$dir"
}

# run_ctest <results> <ctest command...>: runs the command, which writes its results as JUnit to
# $TEST_RESULTS/<results>.xml when TEST_RESULTS is set.
run_ctest() {
  local junit=()
  [ -z "${TEST_RESULTS:-}" ] || junit=(--output-junit "$TEST_RESULTS/$1.xml")
  "${@:2}" "${junit[@]}"
}

# build_and_test <preset>: configures, builds and tests one preset in $BUILD_ROOT/<preset>, with
# the test preset's settings (scripts/ctest-command).
build_and_test() {
  local preset=$1 dir="$BUILD_ROOT/$1"
  build "$preset"
  step "$preset: test"
  local command status=0
  command=$(scripts/ctest-command "$preset")
  mapfile -t command <<<"$command"
  run_ctest "$preset" "${command[@]}" --test-dir "$dir" --parallel "$(nproc)" || status=$?
  echo "$status" >"$dir/.tested"  # for a part that compares with this build's results
  return $status
}
