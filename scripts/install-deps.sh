#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Orvandy needs.
# Does nothing when they are all present. Runs apt-get as root, through sudo
# otherwise; with neither, it names the missing packages and the command that
# installs them, and stops.
set -euo pipefail

packages=(
  build-essential      # g++ 12, make
  cmake                # build system (3.25 on Debian 12)
  ninja-build          # fast generator used by the presets
  pkg-config
  qt6-base-dev         # Qt 6 Core, Gui, Widgets, PrintSupport headers and libraries
  qt6-base-dev-tools   # moc, rcc, uic used by CMake's AUTOMOC/AUTORCC
  qt6-qpa-plugins      # xcb platform for the desktop and offscreen platform for the tests
  qt6-translations-l10n # Qt's own dialogs (print, file) and buttons in the user's language
  qt6-l10n-tools       # lupdate and lrelease: the program's .ts files and the .qm files built of them
  qt6-tools-dev        # CMake's Qt6LinguistTools package (qt_add_lrelease) that runs them
  libgl-dev            # OpenGL headers that Qt6Gui's CMake package asks for
  libgtest-dev         # GoogleTest
  libgmock-dev         # GoogleMock
  libbenchmark-dev     # Google Benchmark, for bench/
  clang-format         # the checked-in code format, checked by the tests
  clang-tidy           # scripts/tidy.sh: the checks of .clang-tidy on changed files
  fonts-liberation     # metric twins of Arial and Arial Narrow
  fonts-comic-neue     # stands in for Comic Sans MS on the phone panel
  cups                 # print system; the printing tests start a private server of their own
  printer-driver-cups-pdf # the PDF-writing queue of the printing tests
  poppler-utils        # pdftotext and pdfinfo, which read the printed PDFs back in the tests
  libphonenumber-dev   # phone numbers in international form for the phone app's tel: links, and for Find
  libprotobuf-dev      # libphonenumber's headers and library use protobuf's
  xdg-utils            # xdg-mime and xdg-open: which program takes tel:, mailto: and web links, and handing them over
  libxcb1-dev          # window frame hints Qt leaves out (a window offering no border icon)
  clang                # the fuzz preset's compiler: libFuzzer and the sanitizers
  libclang-rt-14-dev   # libFuzzer, AddressSanitizer and UBSan run-times for clang 14
  xvfb                 # the kill test drives the real program on a virtual display; the links test's X server
  xdotool              # the kill test and the keyboard walk press the program's keys and watch its windows
  dbus-daemon          # the kill test's D-Bus session, which the accessibility bus needs
  at-spi2-core         # the accessibility bus on it, through which the kill test reaches the program's controls
  libatspi2.0-dev      # the AT-SPI client library with which the kill test finds controls by accessible name
  dpkg-dev             # dpkg-shlibdeps: the Debian package's dependencies (cpack -G DEB)
  appstream            # appstreamcli validates the package's metainfo file
  desktop-file-utils   # desktop-file-validate checks the package's desktop entry
  man-db               # the package test reads the manual page back
  lintian              # the package test runs Debian's checks on the package
  libcsv-dev           # CSV reading and writing for contact import and export
  iso-codes            # ISO 3166 country codes and names in many languages, read at import
  python3-vobject      # an independent vCard parser the tests read our exports with
  abook                # interchange_bench times its vCard and CSV conversions beside ours
  libsqlite3-dev       # the contact store Orvandy3.db beside the data file: durable transactions, WAL
  libssl-dev           # libcrypto's SHA-256: the fingerprint binding a store row to its 890-byte record
  uuid-dev             # libuuid: random UUIDs from the system's random source, each contact's UID
  qtkeychain-qt6-dev   # QtKeychain: the sync account's password in the desktop's secret store, never in a file
  libsecret-1-0        # the Secret Service client QtKeychain loads at run time to reach GNOME Keyring
  radicale             # a CardDAV server with a password login, started by the sync tests on localhost
  xandikos             # a second CardDAV server (no login), started by the sync tests on localhost
  gnome-keyring        # the secret store the sync tests unlock on a private D-Bus session
  openssl              # the sync tests make a self-signed certificate for radicale's HTTPS
  vdirsyncer           # the sync benchmark's floor: a plain CardDAV client fetching the same address book
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null; then
  run=(sudo)
else
  cat >&2 <<EOF
Orvandy needs these Debian packages, which are not installed:

  ${missing[*]}

Installing them needs root, and this user is not root and has no sudo. Ask
whoever administers this machine to run, as root:

  apt-get update && apt-get install --no-install-recommends ${missing[*]}

then run this script again (it does nothing once they are all installed).
EOF
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
