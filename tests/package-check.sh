#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: the files it
# ships, its dependencies, the AppStream and desktop files, the manual page,
# and (as root) an installation into a scratch root and the program run from
# there. Exits 77 (skipped) with the reason when a tool it needs is missing.
# usage: package-check.sh BUILD_DIR
set -euo pipefail
build=$1

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps appstreamcli desktop-file-validate man; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (see scripts/install-deps.sh)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB did not make the package"; }
debs=("$work"/out/orvandy_*.deb)
[ -f "${debs[0]}" ] || fail "no orvandy_*.deb in the cpack output"
deb=${debs[0]}

# The files a user's system gets.
contents=$(dpkg-deb -c "$deb")
metainfo=usr/share/metainfo/org.orvandy.Orvandy.metainfo.xml
for f in usr/bin/orvandy usr/share/orvandy/Orvandy3.hlp usr/share/applications/orvandy.desktop \
  usr/share/icons/hicolor/128x128/apps/orvandy.png "$metainfo" usr/share/man/man1/orvandy.1.gz; do
  grep -q " \./$f\$" <<<"$contents" || fail "the package lacks /$f"
done
grep -q 'rwxr-xr-x .* \./usr/bin/orvandy$' <<<"$contents" || fail "/usr/bin/orvandy is not executable"

# Dependencies found from the libraries the program links.
info=$(dpkg-deb -I "$deb")
grep -q '^ Package: orvandy$' <<<"$info" || fail "the package is not named orvandy"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libphonenumber8 qt6-qpa-plugins; do
  grep -q "\\b$lib\\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# What software centres and desktop menus read.
dpkg-deb -x "$deb" "$work/x"
appstreamcli validate --no-net "$work/x/$metainfo" || fail "appstreamcli refuses the metainfo file"
desktop-file-validate "$work/x/usr/share/applications/orvandy.desktop" ||
  fail "desktop-file-validate refuses the desktop entry"
grep -q '<launchable type="desktop-id">orvandy.desktop</launchable>' "$work/x/$metainfo" ||
  fail "the metainfo file does not name the desktop entry"
page=$(MANWIDTH=80 man -l "$work/x/usr/share/man/man1/orvandy.1.gz" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "the manual page has errors"; }
grep -q -- '--program-dir' <<<"$page" || fail "the manual page does not describe --program-dir"

# Installing it, as dpkg does on a user's system, into a root of its own.
[ "$(id -u)" -eq 0 ] || skip "package built and checked; installing it needs root (dpkg --root)"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The scratch root holds none of the dependencies; this machine's system does.
dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
dpkg --root="$root" -s orvandy | grep -q '^Status: install ok installed$' ||
  fail "dpkg does not list orvandy as installed"
[ -x "$root/usr/bin/orvandy" ] || fail "the installed program is missing"
# The installed program starts (and refuses a wrong option with its usage).
set +e
QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvandy" --no-such-option >"$work/run.log" 2>&1
status=$?
set -e
[ "$status" -eq 2 ] && grep -q 'usage: orvandy' "$work/run.log" ||
  { cat "$work/run.log"; fail "the installed program did not start (exit status $status)"; }
echo "package $(basename "$deb") built, checked and installed"
