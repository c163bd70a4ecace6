// The serial port calls, on a pseudo-terminal whose other side the test reads.

#include "platform/comm/Comm.h"

#include "tests/support/FakeModem.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using testing_support::FakeModem;
using testing_support::PortMap;

namespace {

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes the last part of the device path only: /dev/ttyS1 would give LCK..ttyS1 in the test's lock
// folder.
std::filesystem::path lockFileOf(const PortMap& ports, const FakeModem& modem) {
    return ports.lockDir() / ("LCK.." + modem.device().filename().string());
}

} // namespace

TEST(CommPortMap, NamesMapToDevicesAndNeverToPaths) {
    PortMap ports;
    struct Case {
        const char* name;
        const char* device; // nullptr: maps to none
    };
    // Letter case is ignored, but the rest must match in full: a leading blank, a trailing colon
    // or a digit outside 1 to 4 leaves the name without a device.
    const Case defaults[] = {
        {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyS2"},
        {"COM4", "/dev/ttyS3"}, {"com2", "/dev/ttyS1"}, {"COM5", nullptr},
        {"COM0", nullptr},      {"COM", nullptr},       {"COM1:", nullptr},
        {" COM1", nullptr},     {"", nullptr},          {"/dev/ttyS0", nullptr},
        {"ttyS0", nullptr},     {"../COM1", nullptr},   {"LPT1", nullptr},
    };
    for (const Case& c : defaults) {
        const auto mapped = comm::devicePath(c.name);
        if (c.device)
            EXPECT_EQ(mapped, std::filesystem::path(c.device)) << c.name;
        else
            EXPECT_FALSE(mapped) << c.name;
    }

    // Written after the first lookups in the same process, so the checks below hold only if
    // devicePath reads the file afresh. The temporary stream closes at the end of the statement,
    // which puts the text on disk before the next call.
    std::ofstream(comm::portMapFile()) << "# modems\n"
                                       << "  com2 = /dev/ttyACM0  \r\n"
                                       << "COM3=/dev/ttyUSB0\n"
                                       << "COM3=/dev/ttyUSB1\n" // the last line wins
                                       << "COM4=ttyS3\n"        // not a path: no device
                                       << "COM9=/dev/ttyS8\n"   // not a port: ignored
                                       << "garbage line\n";
    EXPECT_EQ(comm::devicePath("COM1"), std::filesystem::path("/dev/ttyS0"));
    // The mapping line has a lower-case name, blanks around both parts and a carriage return at
    // its end; none of them may reach the path.
    EXPECT_EQ(comm::devicePath("COM2"), std::filesystem::path("/dev/ttyACM0"));
    EXPECT_EQ(comm::devicePath("COM3"), std::filesystem::path("/dev/ttyUSB1"));
    // A line with an unusable value does not fall back to the default /dev/ttyS3; the port is left
    // without a device.
    EXPECT_FALSE(comm::devicePath("COM4"));
    EXPECT_FALSE(comm::devicePath("COM9"));
    EXPECT_EQ(comm::portMapFile(), ports.configDir() / "orvandy" / "serial-ports.conf");
}

TEST(CommPort, WritesReachTheLineUnchangedAndTheSettingsStayAsTheyWere) {
    PortMap ports;
    FakeModem modem(ports, "COM2");
    termios before{};
    // Read before the open, as the reference for the comparison after CloseComm.
    ASSERT_EQ(::tcgetattr(modem.terminalFd(), &before), 0);

    const int cid = comm::OpenComm("COM2", 50, 50);
    ASSERT_GE(cid, 0);
    int exclusive = 0;
    // Asked through the descriptor the fake modem already holds, since an exclusive terminal
    // refuses new opens from ordinary users.
    ASSERT_EQ(::ioctl(modem.terminalFd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    char pid[16];
    // Ten columns padded with blanks, then a line feed: process 1234 gives six blanks, the number
    // and the line end, 11 bytes in all.
    std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
    EXPECT_EQ(fileText(lockFileOf(ports, modem)), pid);

    // The 18 bytes include the carriage return but not the terminating null.
    EXPECT_EQ(comm::WriteComm(cid, "ATL3DT9,5551212;h\r", 18), 18);
    EXPECT_EQ(comm::WriteComm(cid, "+++", 3), 3);
    EXPECT_EQ(comm::WriteComm(cid, "", 0), 0);
    EXPECT_EQ(comm::WriteComm(cid, "ATH", 3), 3);
    EXPECT_EQ(comm::CloseComm(cid), 0);
    // Read after the close, so the three writes must arrive as one run in call order, with nothing
    // added for the empty one.
    EXPECT_EQ(modem.read(), "ATL3DT9,5551212;h\r+++ATH");

    termios after{};
    ASSERT_EQ(::tcgetattr(modem.terminalFd(), &after), 0);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    // The flag belongs to the terminal, not to a descriptor. The fake modem still holds the
    // terminal open, so closing the port's own descriptor would not be enough to clear it.
    ASSERT_EQ(::ioctl(modem.terminalFd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_FALSE(std::filesystem::exists(lockFileOf(ports, modem)));

    // Released: the port opens again, and a closed identifier is refused.
    EXPECT_EQ(comm::WriteComm(cid, "x", 1), -1);
    EXPECT_EQ(comm::CloseComm(cid), -1);
    // Comes after the checks on the closed identifier, because a new open may hand out the same
    // number again.
    const int again = comm::OpenComm("COM2", 50, 50);
    EXPECT_GE(again, 0);
    EXPECT_EQ(comm::CloseComm(again), 0);
}

TEST(CommPort, APortInUseIsRefused) {
    PortMap ports;
    FakeModem modem(ports, "COM2");

    // By this program.
    const int first = comm::OpenComm("COM2", 50, 50);
    ASSERT_GE(first, 0);
    // The refused second open must leave the first one intact, which the successful close after it
    // confirms.
    EXPECT_EQ(comm::OpenComm("COM2", 50, 50), comm::IE_OPEN);
    EXPECT_EQ(comm::CloseComm(first), 0);

    // By a program that locks the device itself.
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        const int other = ::open(modem.device().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(other, 0);
        // flock() locks belong to the open file, not to the process, so a second open in this same
        // process can stand in for another program.
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(comm::OpenComm("COM2", 50, 50), comm::IE_OPEN);
        ::close(other);
    }

    // By a program that keeps a lock file: one of a running process holds,
    // one whose process is gone is stale and taken over.
    const auto lock = lockFileOf(ports, modem);
    // Process 1 runs as long as the system does, so this lock is always a live one.
    std::ofstream(lock) << "         1\n";
    EXPECT_EQ(comm::OpenComm("COM2", 50, 50), comm::IE_OPEN);
    EXPECT_EQ(fileText(lock), "         1\n");
    std::ofstream(lock) << "   4194304\n"; // above the kernel's largest process id
    // The stale lock is replaced by the port's own, so CloseComm removes the file even though the
    // test created it.
    const int cid = comm::OpenComm("COM2", 50, 50);
    EXPECT_GE(cid, 0);
    EXPECT_EQ(comm::CloseComm(cid), 0);
    EXPECT_FALSE(std::filesystem::exists(lock));
}

// The lock folder is one every local user may write: whatever is planted
// under the lock's name, the open returns at once, reads no more than a lock
// holds, leaves no file of its own behind, and a lock it cannot judge keeps
// the port busy.
TEST(CommPort, HostileLockFilesAreABusyPortAndNeverHangOrGrow) {
    PortMap ports;
    FakeModem modem(ports, "COM2");
    const auto lock = lockFileOf(ports, modem);
    // Kept outside the lock folder, so that the scan for leftover files finds nothing but the
    // lock's own name.
    testing_support::TempDir elsewhere;
    const auto staleTarget = elsewhere / "stale";
    std::ofstream(staleTarget) << "   4194304\n";
    // An expected value of 0 stands for success with whatever identifier is returned; other values
    // are the exact error code.
    struct Case {
        const char* what;
        std::function<void()> plant;
        int expected;
    };
    // Opening a pipe without a writer can block, and /dev/zero never ends, so these cases would
    // hang a plain open and read. The link to a stale lock is refused although its target names a
    // dead process. The last case has a valid first line followed by 1,048,576 more bytes and is
    // still judged stale.
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }, comm::IE_OPEN},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", lock); },
         comm::IE_OPEN},
        {"a folder", [&] { std::filesystem::create_directory(lock); }, comm::IE_OPEN},
        {"a link to a stale lock", [&] { std::filesystem::create_symlink(staleTarget, lock); },
         comm::IE_OPEN},
        {"a lock of a running process", [&] { std::ofstream(lock) << "         1\n"; },
         comm::IE_OPEN},
        {"a binary lock of a running process",
         [&] {
             // Stores the process number as four raw bytes instead of digits.
             const int one = 1;
             std::ofstream(lock, std::ios::binary).write(reinterpret_cast<const char*>(&one), 4);
         },
         comm::IE_OPEN},
        {"a lock of a process that is gone", [&] { std::ofstream(lock) << "   4194304\n"; }, 0},
        {"a long lock of a process that is gone",
         [&] { std::ofstream(lock) << "   4194304\n"
                                   << std::string(1 << 20, 'x'); }, 0},
    };
    for (const Case& c : cases) {
        // The previous case may have left a folder or a link; remove_all clears either, and for a
        // link it removes the link, not its target.
        std::filesystem::remove_all(lock);
        c.plant();
        const int cid = comm::OpenComm("COM2", 50, 50);
        if (c.expected == 0) {
            EXPECT_GE(cid, 0) << c.what;
            char pid[16];
            std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
            // The whole file is compared, so a tail left over from the long lock would show.
            EXPECT_EQ(fileText(lock), pid) << c.what;
            EXPECT_EQ(comm::CloseComm(cid), 0);
        } else {
            EXPECT_EQ(cid, c.expected) << c.what;
            // symlink_status looks at the planted entry itself; a plain exists() would follow a
            // link and report on its target.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << c.what;
        }
        // After a successful case the lock is gone and the loop has nothing to visit; after a
        // refusal the planted entry alone may remain.
        for (const auto& e : std::filesystem::directory_iterator(ports.lockDir()))
            EXPECT_EQ(e.path(), lock) << c.what << ": left behind";
    }
    EXPECT_EQ(fileText(staleTarget), "   4194304\n"); // a link's target is never touched

    // And the message the user gets for it.
    std::filesystem::remove_all(lock);
    ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0);
    EXPECT_EQ(comm::OpenComm("COM2", 50, 50), comm::IE_OPEN);
}

TEST(CommPort, BadNamesAndBadDevices) {
    PortMap ports;
    testing_support::TempDir dir;
    ports.map("COM3", dir / "no-such-device");
    ports.map("COM4", "/dev/null"); // a device, but no serial line
    ports.map("COM1", dir.path());  // a folder
    EXPECT_EQ(comm::OpenComm("COM7", 50, 50), comm::IE_BADID);
    EXPECT_EQ(comm::OpenComm("/dev/ttyS0", 50, 50), comm::IE_BADID);
    EXPECT_EQ(comm::OpenComm(nullptr, 50, 50), comm::IE_BADID);
    // A mapped device that does not exist is reported like an unknown name, while one that exists
    // but is no serial line gives IE_HARDWARE.
    EXPECT_EQ(comm::OpenComm("COM3", 50, 50), comm::IE_BADID);
    EXPECT_EQ(comm::OpenComm("COM4", 50, 50), comm::IE_HARDWARE);
    EXPECT_EQ(comm::OpenComm("COM1", 50, 50), comm::IE_HARDWARE);
    EXPECT_TRUE(std::filesystem::is_empty(ports.lockDir())); // no lock left behind
    // Every open in this test failed, so neither identifier can belong to a port.
    EXPECT_EQ(comm::WriteComm(99, "x", 1), -1);
    EXPECT_EQ(comm::CloseComm(-1), -1);
}

TEST(CommPort, WritesNeverWaitAndCloseSendsWhatIsQueued) {
    PortMap ports;
    FakeModem modem(ports, "COM2");
    const int cid = comm::OpenComm("COM2", 50, 50);
    ASSERT_GE(cid, 0);
    // Far more than the terminal holds while nobody reads the other side.
    std::string bytes;
    // The repeating alphabet makes swapped or damaged stretches visible, which a single repeated
    // letter would hide.
    for (int i = 0; bytes.size() < 1'000'000; ++i)
        bytes += static_cast<char>('A' + i % 26);
    // The full count comes back although nobody has read a byte yet.
    EXPECT_EQ(comm::WriteComm(cid, bytes.data(), static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));

    std::string received;
    // Must run beside CloseComm: the terminal takes more bytes only as the other side is read, so
    // reading after the close would come too late for most of them.
    std::thread reader([&] {
        // The round limit ends the loop when bytes go missing, so the test fails on the size
        // instead of looping on.
        for (int i = 0; i < 100 && received.size() < bytes.size(); ++i)
            received += modem.read();
    });
    EXPECT_EQ(comm::CloseComm(cid), 0);
    // The thread writes to received, so the string may be looked at only after the join.
    reader.join();
    EXPECT_EQ(received.size(), bytes.size());
    // EXPECT_TRUE keeps a failure from printing both megabyte strings, as EXPECT_EQ would.
    EXPECT_TRUE(received == bytes);
}

TEST(CommPort, CloseGivesUpOnALineThatTakesNothing) {
    PortMap ports;
    FakeModem modem(ports, "COM2");
    const int cid = comm::OpenComm("COM2", 50, 50);
    ASSERT_GE(cid, 0);
    const std::string bytes(1'000'000, 'x');
    comm::WriteComm(cid, bytes.data(), static_cast<int>(bytes.size()));
    // Started after WriteComm, so that the close alone is timed.
    const auto start = std::chrono::steady_clock::now();
    // Success is returned even though bytes were dropped; the caller cannot tell from the result.
    EXPECT_EQ(comm::CloseComm(cid), 0);
    // A guard against hanging, not a speed check: the drain is bounded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(std::filesystem::exists(lockFileOf(ports, modem)));
}
