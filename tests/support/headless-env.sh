# Sourced by the end-to-end scripts (bash or sh), by a path relative to the script:
#   . "$(dirname "$0")/<up to tests>/support/headless-env.sh"
# It makes a scratch folder $work, removed at exit unless KEEP_WORK is set (for a look
# at a failure), and picks SDL's dummy video and audio drivers unless the caller chose
# others: every test runs headless. The engine's debug output is silenced unless
# KIVO_DEBUG_OUTPUT is already set; a script whose checks read it sets it before.
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
# A run stopped by a signal (a timeout, ^C) goes through the exit trap too, so
# its copies of the data set do not pile up in the temp folder.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export KIVO_DEBUG_OUTPUT="${KIVO_DEBUG_OUTPUT:-0}"

# user_folders DIR: this shell's per-user folders (runtime, settings, players) under DIR,
# so that no run reads or writes the developer's own.
user_folders() {
  export XDG_RUNTIME_DIR="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data"
}

# at_home DIR COMMAND...: COMMAND with its per-user folders under DIR.
at_home() (
  home=$1
  shift
  XDG_RUNTIME_DIR="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$@"
)
