# Sourced by the scripts in this folder: strict mode, the source root as working folder, the build
# root, and a report of the step and command that failed.
#
#   BUILD_ROOT    where the build folders go (default: build/ in the source tree)
#   TEST_RESULTS  if set, ctest writes a JUnit file per preset into this folder (scripts/test reads
#                 them for its closing line)

set -Eeuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD_ROOT=${BUILD_ROOT:-build}
mkdir -p "$BUILD_ROOT"
BUILD_ROOT=$(cd "$BUILD_ROOT" && pwd)
export BUILD_ROOT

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

# configure <preset>: configures $BUILD_ROOT/<preset>; its compilers and linkers wait for a free
# slot when scripts/test runs builds side by side (scripts/job-slot, which runs the command at once
# otherwise: always set, so that a folder is not rebuilt for a changed command line). The
# configure step's own small checks take no slot.
configure() {
  local launcher="$PWD/scripts/job-slot"
  step "$1: configure"
  quiet "$BUILD_ROOT/$1.configure.log" env -u JOB_SLOT_DIR cmake --preset "$1" -B "$BUILD_ROOT/$1" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher"
}

# build_and_test <preset>: configures, builds and tests one preset in $BUILD_ROOT/<preset>.
build_and_test() {
  local preset=$1 dir="$BUILD_ROOT/$1"
  configure "$preset"
  step "$preset: build"
  cmake --build "$dir"
  step "$preset: test"
  local junit=()
  if [ -n "${TEST_RESULTS:-}" ]; then
    mkdir -p "$TEST_RESULTS"
    junit=(--output-junit "$(cd "$TEST_RESULTS" && pwd)/$preset.xml")
  fi
  local command status=0
  command=$(scripts/ctest-command "$preset")
  mapfile -t command <<<"$command"
  "${command[@]}" --test-dir "$dir" --parallel "$(nproc)" "${junit[@]}" || status=$?
  echo "$status" >"$dir/.tested"  # for a part that compares with this build's results
  return $status
}
