#!/usr/bin/env bash
# tests/docs/updatepage.sh: follows docs/update.md from a checkout to an installed update. It runs the page's sh
# blocks as they stand, in order and in one shell, in a clone of the checkout's last commit whose home folder is a new
# one, then checks that the update is installed. It builds the release preset twice.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/updatepage.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

git clone --quiet --shared "$checkout" "$scratch/checkout"
mkdir -m 0700 "$scratch/home" "$scratch/run"

# The page's commands, in the order of the page: every block fenced as sh. A fence of another shell's name, or one
# indented into a list, would be skipped here, so the page has none.
if grep -nE '^[[:space:]]*```' "$scratch/checkout/docs/update.md" | grep -vE '^[0-9]+:```(sh|text|json)?$' >&2; then
    echo "docs/update.md fences a block that this script would not run as sh or leave as text" >&2
    exit 1
fi
awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0; next } inside' "$scratch/checkout/docs/update.md" \
    > "$scratch/steps.sh"
[[ -s $scratch/steps.sh ]] || { echo "docs/update.md has no sh blocks" >&2; exit 1; }

# A new user: a home of its own and none of the caller's folders, display or settings. The compiler cache and the
# number of build jobs stay the caller's, which only make the builds faster or gentler.
run() {
    env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" LANG=C.UTF-8 \
        CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" \
        bash -e "$@"
}
(cd "$scratch/checkout" && run -x "$scratch/steps.sh")

root=$scratch/home/.local/opt/ardo
installed=$(cat "$root/current/lib/ardooffice/version")
[[ $(readlink "$root/current") == versions/12.1.0.2 && $installed == 12.1.0.2 ]] || {
    echo "the update is not installed: current names $(readlink "$root/current"), which holds $installed" >&2
    exit 1
}
entry=$scratch/home/.local/share/applications/Tolvane.Rizoze.ZDrovane.desktop
grep -qx "Exec=\"$root/current/bin/ardo\" %F" "$entry" || { echo "the desktop entry does not start current" >&2; exit 1; }
echo "docs/update.md leads to an installed update: $root/current names versions/$installed"
