#!/usr/bin/env bash
# Checks the game as a player gets it: the desktop entry and metadata
# validate; the manual page renders cleanly; the installed game is not linked
# with the mesh library; an install into a scratch prefix draws the title
# when started from /, with the desktop icon on its window, and its finished
# runs record per user, never into the prefix; the uninstall target leaves
# nothing of it behind; with no data anywhere it says where it looked and
# exits 1; the Debian package carries its copyright, changelog and manual
# page, depends on the mesh library, installs, draws the title and removes
# cleanly.
#   tools/package_check.sh [BUILD_DIR]   (default: build/, already built)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quindle-package-check.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "package check: $*" >&2; exit 1; }
step() { echo "package check: $*"; }

# Starts the game from / on a virtual screen with no sound device, waits for
# a colourful picture, and checks that the game printed nothing but the one
# line about the sound. $1: the game; the rest: its environment.
title_drawn() {
  local game="$1" fb="$scratch/fb"
  shift
  rm -rf "$fb" && mkdir -p "$fb"
  GAME="$game" FB="$fb" CHECK="$build/screen-check" \
    xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $fb" env "$@" ALSOFT_DRIVERS=no-such-driver \
    bash -c '
      cd /
      "$GAME" 2>"$FB/stderr" &
      game=$!
      drawn=1
      for _ in $(seq 1 80); do
        sleep 0.25
        kill -0 "$game" 2>/dev/null || break
        if "$CHECK" "$FB/Xvfb_screen0" "$FB/screen.png" >/dev/null; then drawn=0; break; fi
      done
      # The window manager reads the icon from the window: the 64 px one.
      if [ $drawn = 0 ]; then
        window="$(xwininfo -root -tree | awk "/\"QUINDLE/ { print \$1; exit }")"
        xprop -id "$window" _NET_WM_ICON >"$FB/icon" 2>&1 || true
        grep -q "Icon (64 x 64)" "$FB/icon" || { cat "$FB/icon" >&2; drawn=2; }
      fi
      kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
      exit $drawn' || {
    local status=$?
    cat "$fb/stderr" >&2
    [ $status = 2 ] && fail "$game: its window has no icon of its own"
    fail "$game: no title on the screen"
  }
  local expected="quindle: no sound device found; playing without sound"
  [ "$(cat "$fb/stderr")" = "$expected" ] || {
    cat "$fb/stderr" >&2
    fail "$game: printed more than the one line about the sound"
  }
}

prefix="$scratch/prefix"
step "installing into a scratch prefix, leaving out what a game played from the source tree wrote"
# Files a game or the bot write beside the records in data/txt; made here for
# the install to leave out, and removed again whatever happens.
strays=()
for name in score.txt.lock stage1.replay best_segments.txt best_segments.txt.lock \
            score.txt.tmp-1-check score.txt.unreadable-20261219-000000; do
  [ -e "$root/data/txt/$name" ] || { : >"$root/data/txt/$name"; strays+=("$root/data/txt/$name"); }
done
remove_strays() { [ ${#strays[@]} -eq 0 ] || rm -f "${strays[@]}"; strays=(); }
trap 'remove_strays; rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
remove_strays
trap 'rm -rf "$scratch"' EXIT
shipped="$(cd "$prefix/share/quindle/data/txt" && ls | grep -v -E '^(score\.txt|stage[123]_(item|human|split)\.txt)$' || true)"
[ -z "$shipped" ] || { echo "$shipped" >&2; fail "the install took these from the source tree's records"; }
step "validating the desktop entry and the metadata"
desktop-file-validate "$prefix/share/applications/"*.desktop
appstreamcli validate --no-net "$prefix/share/metainfo/"*.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/"*.metainfo.xml
icon="$(sed -n 's/^Icon=//p' "$prefix/share/applications/"*.desktop)"
for size in 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no ${size} px icon"
done
# The window shows the very icon the desktop entry names.
cmp -s "$prefix/share/quindle/data/img/app_icon.png" \
  "$prefix/share/icons/hicolor/64x64/apps/$icon.png" || fail "the window's icon is not the desktop icon"
version="$("$prefix/bin/quindle" --version)"
step "checking the manual page and the copyright notice"
manual="$prefix/share/man/man6/quindle.6.gz"
man_warnings="$(man --warnings -l "$manual" 2>&1 >/dev/null)" || fail "man cannot render $manual"
[ -z "$man_warnings" ] || { echo "$man_warnings" >&2; fail "the manual page renders with warnings"; }
zcat "$manual" | grep -q "^\.TH QUINDLE 6 .*\"$version\"" ||
  fail "the manual page does not name the version the game prints ($version)"
head -1 "$prefix/share/doc/quindle/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright notice is not in the machine-readable format"
# Only the game's import helper maps the mesh library, and it opens it itself.
linked="$(ldd "$prefix/bin/quindle")"
! grep -q libassimp <<<"$linked" || fail "the game is linked with the mesh library"
step "starting the installed game from /"
title_drawn "$prefix/bin/quindle" HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg"

step "a finished run records per user, not in the prefix"
delivered="$prefix/share/quindle/data/txt/score.txt"
before="$(cksum <"$delivered")"
touch "$scratch/before-the-run"
(cd / && XDG_DATA_HOME="$scratch/xdg" "$build/quindle-bot" --data "$prefix/share/quindle/data" 1 \
  >/dev/null) || fail "the bot did not reach the goal on the installed data"
[ -s "$scratch/xdg/quindle/score.txt" ] || fail "no records in \$XDG_DATA_HOME/quindle/score.txt"
[ "$(cksum <"$delivered")" = "$before" ] || fail "a run wrote into the installed data"
[ -z "$(find "$prefix" -newer "$scratch/before-the-run")" ] || fail "a run wrote into the prefix"

step "the uninstall target leaves nothing behind"
cmake --build "$build" --target uninstall >"$scratch/uninstall.log" 2>&1 ||
  { cat "$scratch/uninstall.log" >&2; fail "the uninstall target failed"; }
# What is left may only be the folders other software shares, empty.
shared=(./bin ./share ./share/applications ./share/metainfo ./share/icons ./share/icons/hicolor
        ./share/man ./share/man/man6 ./share/doc)
left="$(comm -23 <(cd "$prefix" && find . -mindepth 1 | sort) <(printf '%s\n' "${shared[@]}" | sort))"
[ -z "$left" ] || { echo "$left" >&2; fail "uninstalling left these behind"; }

step "with no data anywhere it says where it looked"
if [ -e /usr/local/share/quindle/data ]; then
  step "  skipped: /usr/local/share/quindle/data exists on this machine"
else
  mkdir -p "$scratch/lone"
  cp "$build/quindle" "$scratch/lone/"
  status=0
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/lone/quindle" 2>"$scratch/lone.err") || status=$?
  [ "$status" = 1 ] || fail "no data: exit status $status, not 1"
  grep -q "no game data .* in .*$scratch/lone/data" "$scratch/lone.err" ||
    { cat "$scratch/lone.err" >&2; fail "no data: the message does not say where it looked"; }
fi

step "building the Debian package"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$scratch/deb/"quindle_*_amd64.deb)"
# Read whole before matching: with pipefail, grep -q leaving early would fail the pipe.
deb_info="$(dpkg-deb -I "$deb")"
grep -q "Depends: .*libsdl2" <<<"$deb_info" || fail "$deb: no library dependencies"
# The game opens the mesh library itself, so no tool finds that dependency for us.
grep -q "Depends: .*libassimp[0-9]" <<<"$deb_info" || fail "$deb: does not depend on the mesh library"
deb_files="$(dpkg -c "$deb")"
for file in doc/quindle/copyright doc/quindle/changelog.Debian.gz man/man6/quindle.6.gz; do
  grep -q " \./usr/share/$file\$" <<<"$deb_files" || fail "$deb: no /usr/share/$file"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quindle/changelog.Debian.gz | zcat |
  head -1 | grep -q "^quindle (${version#quindle }) " || fail "$deb: the changelog is not of version $version"
if command -v lintian >/dev/null 2>&1; then
  step "  what lintian says (not checked)"
  lintian "$deb" || true
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
if ! "${as_root[@]}" true 2>/dev/null; then
  step "  not installing $(basename "$deb") into this machine: that needs root or sudo"
  exit 0
fi
if [[ "$(dpkg-query -W -f='${Status}' quindle 2>/dev/null)" == *"install ok installed"* ]]; then
  step "  not installing $(basename "$deb"): a quindle package is already installed here"
  exit 0
fi
# One install at a time on a shared machine; apt waits for the package lock.
exec 9>"${TMPDIR:-/tmp}/quindle-package-check.lock"
flock 9
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -qq)
step "installing $(basename "$deb") into this machine"
"${apt_get[@]}" install --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get could not install $deb"; }
removed=false
remove_package() {
  $removed && return
  removed=true
  "${apt_get[@]}" purge quindle >"$scratch/apt.log" 2>&1 || cat "$scratch/apt.log" >&2
}
trap 'remove_package; rm -rf "$scratch"' EXIT
[ -x /usr/bin/quindle ] || fail "the package did not install /usr/bin/quindle"
title_drawn /usr/bin/quindle HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg-deb"
step "removing it"
remove_package
[ ! -e /usr/bin/quindle ] && [ ! -e /usr/share/quindle ] || fail "the package left files behind"
step "all good"
