#!/usr/bin/env bash
# The Debian package: packed from the build tree, unpacked into a scratch folder, its programs
# run from there with the build tree out of reach, its desktop files and MIME type checked, and
# lintian's verdict when lintian is installed.
# Usage: deb_test.sh BUILD_DIR WITH_EDITOR(ON|OFF)
set -euo pipefail
build=$1
editor=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/ondrel_*_amd64.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

programs=(engine ondrel-tool)
[ "$editor" = ON ] && programs+=(ondrel)
for p in "${programs[@]}"; do
  [ -x "$usr/bin/$p" ] || fail "bin/$p missing"
  help=$("$usr/bin/$p" --help) || fail "$p --help failed"
  [[ "$help" == [Uu]"sage: $p "* ]] || fail "$p --help: $help"
  "$usr/bin/$p" --version >/dev/null || fail "$p --version"
  zcat "$usr/share/man/man1/$p.1.gz" | grep -q '^\.TH' || fail "man page of $p"
done
[ -x "$usr/lib/ondrel/engine-bundle" ] || fail "lib/ondrel/engine-bundle missing"
if [ "$editor" = ON ]; then
  for f in click.wav hotspot.bmp depthborder.bmp nosprite.dxg guide/guide.md; do
    [ -s "$usr/share/ondrel/$f" ] || fail "share/ondrel/$f missing"
  done
  grep -q 'build/bin' "$usr/share/ondrel/guide/guide.md" && fail "the installed guide names build/bin"
  grep -q '^ondrel-tool lint mygame.adg' "$usr/share/ondrel/guide/guide.md" ||
    fail "the installed guide does not name the installed ondrel-tool"
fi

# MIT for Ondrel, and one maintainer, as the build sets it, in the control file, the changelog and
# the copyright file.
copyright=$usr/share/doc/ondrel/copyright
grep -qx 'License: MIT' "$copyright" || fail "copyright: not MIT"
grep -q 'Permission is hereby granted' "$copyright" || fail "copyright: no licence text"
maintainer=$(sed -n 's/^ONDREL_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ -n "$maintainer" ] || fail "no ONDREL_MAINTAINER in the build"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
zcat "$usr/share/doc/ondrel/changelog.gz" | grep -qF -- " -- $maintainer  " || fail "changelog signature"
grep -qxF "Upstream-Contact: $maintainer" "$copyright" || fail "copyright contact"

# The extracted programs, with the build tree hidden from the library loader and PATH.
export PATH=/usr/bin:/bin LD_LIBRARY_PATH=
cd "$scratch"
"$usr/bin/ondrel-tool" make-demo demo.adg >/dev/null
"$usr/bin/engine" --headless --ticks 100 --saves saves --screenshot shot.png demo.adg
[ -s shot.png ] || fail "no screenshot from the installed player"
# The installed tool finds the bundle's player in lib/ondrel.
"$usr/bin/ondrel-tool" export demo.adg bundle >/dev/null
[ -x bundle/demo/bin/engine ] || fail "export from the installed tool"

# Desktop integration: the player's entry opens games, the editor's offers to, *.adg is the type.
apps=$usr/share/applications
grep -qx 'Exec=engine %f' "$apps/ondrel-engine.desktop" || fail "player's Exec"
grep -qx 'MimeType=application/x-ondrel-game;' "$apps/ondrel-engine.desktop" || fail "player's type"
if [ "$editor" = ON ]; then
  grep -qx 'MimeType=application/x-ondrel-game;' "$apps/ondrel.desktop" || fail "editor's type"
  grep -q '^NoDisplay' "$apps/ondrel.desktop" && fail "editor hidden from the menu"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$apps"/*.desktop || fail "desktop-file-validate"
fi
if command -v update-mime-database >/dev/null; then
  mime=$scratch/mime
  mkdir -p "$mime/packages"
  cp "$usr/share/mime/packages/ondrel.xml" "$mime/packages/"
  update-mime-database "$mime" >/dev/null 2>&1
  grep -q '^50:application/x-ondrel-game:\*\.adg$' "$mime/globs2" || fail "*.adg glob"
fi
if command -v xdg-mime >/dev/null; then
  command -v update-desktop-database >/dev/null && update-desktop-database "$apps"
  mkdir -p "$scratch/home" "$scratch/config"
  default=$(XDG_DATA_DIRS=$usr/share XDG_DATA_HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config \
    XDG_CONFIG_DIRS=$scratch/config xdg-mime query default application/x-ondrel-game)
  [ "$default" = ondrel-engine.desktop ] || fail "default for games: '$default'"
else
  echo "xdg-mime is not installed: the default application was not queried"
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian"
else
  echo "lintian is not installed: not run"
fi
echo "ok: $(basename "$deb")"
