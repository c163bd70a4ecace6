#pragma once
// The communications driver: the three calls the modem dial-out makes, over
// POSIX serial devices.
//
// "COM1" to "COM4" (letters in any case) name the ports. Each maps to a device,
// by default /dev/ttyS0 to /dev/ttyS3; the file `orvandy/serial-ports.conf` in
// the user's configuration folder ($XDG_CONFIG_HOME, default ~/.config) can map
// a port elsewhere, one "COMn=/dev/..." line each, read at every open:
//
//     # a USB modem on the second port
//     COM2=/dev/ttyACM0
//
// A port name is only ever looked up there, never opened as a path.
//
// An open port is held exclusively against every other serial program: a
// UUCP lock file "LCK..<device>" in /var/lock (the convention of Debian's cu
// and minicom; skipped when that folder cannot be written), flock() on the
// device (picocom's and screen's way), and the terminal's exclusive mode
// (TIOCEXCL). The line settings (speed, parity, handshake) are never touched:
// the port works with whatever the system holds for it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace comm {

// Results of OpenComm below zero.
inline constexpr int IE_BADID = -1;     // the name maps to no device
inline constexpr int IE_OPEN = -2;      // the port is in use
inline constexpr int IE_HARDWARE = -10; // the device cannot be opened or fails

// How long CloseComm waits at most for queued bytes to leave the port before
// it drops the rest: a stalled line (handshake held off, no modem attached)
// must not hang the program.
inline constexpr int kDrainMillis = 2000;

// Opens a port. The queue sizes are accepted for the call's shape: the
// kernel's own terminal buffers, several kilobytes, hold the queues.
// Returns a device identifier of 0 or more, or IE_BADID, IE_OPEN, IE_HARDWARE.
int OpenComm(const char* name, int inQueueSize, int outQueueSize);

// Queues bytes for sending, in order, without waiting: what the device does
// not take at once is kept and sent as it can, at the latest by CloseComm.
// Returns count, or -1 for an identifier that is not open or a device that
// failed.
int WriteComm(int cid, const void* bytes, int count);

// Sends what is queued (at most kDrainMillis), releases the port and its
// locks. Returns 0, or -1 for an identifier that is not open.
int CloseComm(int cid);

// The device a port name maps to, std::nullopt when it maps to none (a name
// other than COM1..COM4, or a mapping that is not an absolute path).
std::optional<std::filesystem::path> devicePath(const std::string& name);

// The mapping file read by devicePath.
std::filesystem::path portMapFile();

// Where lock files go; tests point it elsewhere.
std::filesystem::path lockDirectory();
void setLockDirectoryForTesting(std::optional<std::filesystem::path> dir);

} // namespace comm
