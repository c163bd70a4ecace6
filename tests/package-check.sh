#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name and
# every version it states against the project's, the files it ships, its
# dependencies, lintian, the AppStream and desktop files, the manual page
# against the program's --help, and (as root) an installation into a scratch
# root and the program run from there. Exits 77 (skipped) with the reason when
# a tool it needs is missing.
# usage: package-check.sh BUILD_DIR PROJECT_VERSION PROGRAM
set -euo pipefail
build=$1
version=$2
program=$3

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog appstreamcli desktop-file-validate \
  man lintian; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (see scripts/install-deps.sh)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB did not make the package"; }
arch=$(dpkg --print-architecture)
deb=$work/out/orvandy_${version}_$arch.deb
[ -f "$deb" ] || fail "no orvandy_${version}_$arch.deb in the cpack output: $(ls "$work/out")"

# The files a user's system gets.
contents=$(dpkg-deb -c "$deb")
metainfo=usr/share/metainfo/org.orvandy.Orvandy.metainfo.xml
for f in usr/bin/orvandy usr/share/orvandy/Orvandy3.hlp usr/share/applications/orvandy.desktop \
  usr/share/icons/hicolor/128x128/apps/orvandy.png "$metainfo" usr/share/man/man1/orvandy.1.gz \
  usr/share/doc/orvandy/copyright usr/share/doc/orvandy/changelog.gz; do
  grep -q " \./$f\$" <<<"$contents" || fail "the package lacks /$f"
done
grep -q 'rwxr-xr-x .* \./usr/bin/orvandy$' <<<"$contents" || fail "/usr/bin/orvandy is not executable"

# Dependencies found from the libraries the program links.
info=$(dpkg-deb -I "$deb")
grep -q '^ Package: orvandy$' <<<"$info" || fail "the package is not named orvandy"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libphonenumber8 libqt6keychain1 qt6-qpa-plugins iso-codes; do
  grep -q "\\b$lib\\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# What the program runs without linking it: lpstat asks a queue whether it
# takes jobs, xdg-open and xdg-mime hand the links over, libsecret keeps the
# sync's password in the secret store.
recommends=$(sed -n 's/^ Recommends: //p' <<<"$info")
for p in cups-client xdg-utils libsecret-1-0; do
  grep -q "\\b$p\\b" <<<"$recommends" || fail "Recommends lacks $p: $recommends"
done

# Debian's own checks of a binary package: no error (warnings are shown).
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian reports errors"; }
grep -v '^running with root privileges' "$work/lintian.log" || true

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

# One version everywhere: the manual page, the changelog, the newest release
# the metainfo file lists, and the program itself.
grep -q "^Orvandy $version " <<<"$(tail -1 <<<"$page")" ||
  fail "the manual page is not of Orvandy $version"
zcat "$work/x/usr/share/doc/orvandy/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
grep -m1 '<release ' "$work/x/$metainfo" | grep -q "version=\"$version\"" ||
  fail "the metainfo file's newest release is not $version"
[ "$("$program" --version)" = "Orvandy $version" ] || fail "orvandy --version does not say $version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$work/x/usr/share/doc/orvandy/copyright" || fail "the copyright file is not machine-readable"

# The manual page's synopsis names the options of the program's usage, and
# its OPTIONS every option --help lists.
# In English, as the manual page is, whatever the language of the session.
help=$(LC_ALL=C "$program" --help) || fail "orvandy --help failed"
options() { grep -oE -- '(^|[^[:alnum:]-])--?[a-z][a-z-]*' | sed 's/^[^-]*//' | sort -u; }
usage_options=$(sed '/^$/q' <<<"$help" | options)
synopsis_options=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$page" | options)
[ "$usage_options" = "$synopsis_options" ] ||
  fail "the synopsis names $(echo $synopsis_options), the usage $(echo $usage_options)"
described=$(sed -n '/^OPTIONS/,/^ENVIRONMENT/p' <<<"$page" | options)
for o in $(sed -n '/^Options:/,/^$/p' <<<"$help" | grep '^  -' | sed 's/  [a-z].*//' | options); do
  grep -qx -- "$o" <<<"$described" || fail "the manual page's OPTIONS lack $o"
done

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
[ "$("$root/usr/bin/orvandy" --version)" = "Orvandy $version" ] ||
  fail "the installed program does not answer --version"
echo "package $(basename "$deb") built, checked and installed"
