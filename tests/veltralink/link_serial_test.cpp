// The serial link over a socat pseudo-terminal pair with a scripted controller on the far end.
#include "vtpeer.h"

#include "usbcom.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that socat runs
// with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A socat pair: the library's end is "<dir>/ttyUSB<n>", the scripted controller holds "<dir>/peer".
class SerialPair {
public:
    // Starts socat, waits for both links to appear, opens the controller's end and only then
    // points the library at the directory. If a step fails, m_peer stays negative and ready()
    // reports it, so a test must assert ready() before using the pair.
    explicit SerialPair(const std::string& deviceNumber)
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/veltralink-serial-XXXXXX";
        m_dir = mkdtemp(pattern);
        device = m_dir + "/ttyUSB" + deviceNumber;
        const std::string peerPath = m_dir + "/peer";
        // Raw mode without echo passes every byte value through unchanged and keeps sent bytes
        // from coming back to their sender. The strings are named variables because argv stores
        // only pointers into them.
        const std::string left = "pty,raw,echo=0,link=" + device;
        const std::string right = "pty,raw,echo=0,link=" + peerPath;
        const char* argv[] = {"socat", left.c_str(), right.c_str(), nullptr};
        if (posix_spawnp(&m_socat, "socat", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            // After a failed spawn the process id is unspecified, so it is set back to the value
            // the destructor skips.
            m_socat = -1;
            return;
        }
        // socat creates the links some time after the spawn returns. The wait ends after 200
        // rounds of 10 ms, about 2 seconds.
        for (int i = 0; i < 200 && !(fs::exists(device) && fs::exists(peerPath)); ++i) {
            usleep(10000);
        }
        m_peer = ::open(peerPath.c_str(), O_RDWR | O_NOCTTY);
        USBCom::setDevicePrefix(m_dir + "/ttyUSB");
    }
    // Closes the library's port and resets the prefix first, so the next test starts without this
    // directory, and only then takes the pair down.
    ~SerialPair()
    {
        VT_Close();
        USBCom::setDevicePrefix("");
        if (m_peer >= 0) {
            ::close(m_peer);
        }
        // The guard matters: kill with -1 would signal every process the user may signal, and with
        // 0 the test's own process group. The waitpid after it reaps socat so that no zombie
        // remains.
        if (m_socat > 0) {
            kill(m_socat, SIGTERM);
            waitpid(m_socat, nullptr, 0);
        }
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    // A copy would close the same descriptor and kill the same process a second time.
    SerialPair(const SerialPair&) = delete;
    SerialPair& operator=(const SerialPair&) = delete;

    bool ready() const { return m_peer >= 0; }

    // What the controller receives: exactly count bytes within the time, plain.
    Bytes receive(std::size_t count, int timeoutMs = 2000)
    {
        Bytes got;
        // A read may return only part of a frame, so the loop gathers until count is reached. The
        // time limit applies to each wait, not to the whole call. On a time-out the bytes so far
        // are returned, and the caller's comparison shows what is missing.
        while (got.size() < count) {
            pollfd fd{m_peer, POLLIN, 0};
            if (poll(&fd, 1, timeoutMs) <= 0) {
                break;
            }
            unsigned char buffer[256];
            // Never asks for more than is still missing, so bytes of a following frame stay in the
            // terminal for the next receive.
            const ssize_t n = ::read(m_peer, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buffer, buffer + n);
        }
        return unscrambled(got);
    }
    void send(const Bytes& plain)
    {
        const Bytes coded = scrambled(plain);
        ASSERT_EQ(::write(m_peer, coded.data(), coded.size()), static_cast<ssize_t>(coded.size()));
    }

    // Waits until the library's end of the pair holds at least count unread bytes.
    bool awaitLibraryInput(int count) const
    {
        // A second descriptor on the library's end. FIONREAD only counts the unread bytes, so they
        // remain there for the library. The polling gives up after 500 rounds of 2 ms, about 1
        // second.
        const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            return false;
        }
        int waiting = 0;
        for (int i = 0; i < 500 && waiting < count; ++i) {
            if (ioctl(fd, FIONREAD, &waiting) != 0) {
                break;
            }
            if (waiting < count) {
                usleep(2000);
            }
        }
        ::close(fd);
        return waiting >= count;
    }

    // The port settings as the operating system reports them.
    std::string stty() const
    {
        // The timeout command stops a hanging stty after 30 seconds and kills it 5 seconds later
        // if needed, so the test cannot block here.
        const std::string command = "timeout -k 5 30 stty -F " + device + " -a";
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[512];
            while (fgets(line, sizeof line, pipe)) {
                text += line;
            }
            pclose(pipe);
        }
        return text;
    }

    std::string device;

private:
    std::string m_dir;
    pid_t m_socat = -1;
    int m_peer = -1;
};

// Compares whole words, because stty marks a disabled setting with a leading "-". In "cs8 -cstopb"
// a plain search for "cstopb" would succeed; here the word is "-cstopb" and the answer is false.
bool hasSetting(const std::string& settings, const std::string& word)
{
    std::string token;
    // The added space ends the last word, which would otherwise never be compared.
    for (char c : settings + " ") {
        if (c == ' ' || c == '\n' || c == ';') {
            if (token == word) {
                return true;
            }
            token.clear();
        } else {
            token += c;
        }
    }
    return false;
}

TEST(SerialLink, OpensTheNumberedPortAt9600Baud8DataBits2StopBits)
{
    struct Case {
        int port;
        const char* number;
    };
    // Port numbers start three above the device number: port 3 opens ttyUSB0 and port 12 opens
    // ttyUSB9.
    for (const Case c : {Case{3, "0"}, Case{12, "9"}}) {
        SerialPair pair(c.number);
        ASSERT_TRUE(pair.ready());
        ASSERT_EQ(VT_Open(0, c.port, nullptr), 0) << c.port;
        const std::string settings = pair.stty();
        EXPECT_NE(settings.find("speed 9600 baud"), std::string::npos) << settings;
        EXPECT_TRUE(hasSetting(settings, "cs8")) << settings;
        EXPECT_TRUE(hasSetting(settings, "cstopb")) << settings;
        EXPECT_TRUE(hasSetting(settings, "-parenb")) << settings;
        EXPECT_TRUE(hasSetting(settings, "-crtscts")) << settings;
        EXPECT_TRUE(hasSetting(settings, "-ixon")) << settings;

        ASSERT_EQ(VT_SetEngVel(200), 0);
        // The speed travels in thousandths, as five bytes of seven bits each after C9 02: 200
        // becomes 200000 = 12 * 16384 + 26 * 128 + 64, hence 0C 1A 40.
        EXPECT_EQ(hex(pair.receive(7)), "C9 02 00 00 0C 1A 40");
        ASSERT_EQ(VT_Close(), 0);
        EXPECT_EQ(VT_StopProcess(), 1); // closed link
    }
}

TEST(SerialLink, MissingDeviceIsAFailedOpen)
{
    // The pair exists only to set the device prefix to a directory that holds ttyUSB0 and nothing
    // for port 4.
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    EXPECT_EQ(VT_Open(0, 4, nullptr), 1); // ttyUSB1 does not exist
    EXPECT_EQ(VT_HomeXY(), 1);
}

TEST(SerialLink, StatusReadAgainstTheScriptedController)
{
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    ASSERT_EQ(VT_Open(0, 3, nullptr), 0);
    // The controller needs its own thread because the status call blocks until the reply arrives.
    // It answers only the expected request, so a wrong one makes the read fail.
    auto controller = std::async(std::launch::async, [&] {
        const Bytes request = pair.receive(4);
        if (hex(request) == "DA 00 04 00") {
            pair.send(paramReply(0x200, (1 << 0) | (1 << 9)));
        }
        return request;
    });
    structMachineStatus status{};
    ASSERT_EQ(VT_GetMachineStauts(&status), 0);
    // The address 0x200 is sent as two seven-bit halves: 512 = 4 * 128 + 0, hence 04 00. In the
    // same way 0x221 gives 04 21 in the tests below.
    EXPECT_EQ(hex(controller.get()), "DA 00 04 00");
    EXPECT_EQ(status.moving, 1);
    EXPECT_EQ(status.status9, 1);
    EXPECT_EQ(status.status2, 0);
}

TEST(SerialLink, AReplyThatTricklesInIsReadWhole)
{
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    ASSERT_EQ(VT_Open(0, 3, nullptr), 0);
    auto controller = std::async(std::launch::async, [&] {
        pair.receive(4);
        const Bytes reply = paramReply(0x221, -1500);
        // The reply is cut after four bytes and the rest follows 100 ms later, so the library must
        // keep reading after a short first read.
        pair.send(Bytes(reply.begin(), reply.begin() + 4));
        usleep(100000);
        pair.send(Bytes(reply.begin() + 4, reply.end()));
    });
    double position = 0;
    EXPECT_EQ(VT_GetAxisPos(1, &position), 0);
    controller.get();
    EXPECT_DOUBLE_EQ(position, -1.5);
}

TEST(SerialLink, LostReplyTimesOutButTheStopStillGetsThrough)
{
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    ASSERT_EQ(VT_Open(0, 3, nullptr), 0);
    // A value the reply could not produce by chance; it must still be there after the failed read.
    double position = 12.0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1);
    // Only a lower bound: the call has to wait out its time limit instead of failing at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    EXPECT_EQ(position, 12.0);
    // Also takes the unanswered request out of the terminal, so the next receive starts at the
    // stop command.
    EXPECT_EQ(hex(pair.receive(4)), "DA 00 04 21");

    ASSERT_EQ(VT_StopProcess(), 0);
    EXPECT_EQ(hex(pair.receive(2)), "D8 01");
    // And a reply after the time-out is read by the next request.
    auto controller = std::async(std::launch::async, [&] {
        pair.receive(4);
        pair.send(paramReply(0x221, -1500));
    });
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    controller.get();
    EXPECT_DOUBLE_EQ(position, -1.5);
}

TEST(SerialLink, AReplyThatCameTooLateIsNotTakenForTheNextOne)
{
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    ASSERT_EQ(VT_Open(0, 3, nullptr), 0);
    double position = 12.0;
    EXPECT_EQ(VT_GetAxisPos(1, &position), 1); // the reply misses the time-out
    EXPECT_EQ(hex(pair.receive(4)), "DA 00 04 21");
    pair.send(paramReply(0x221, 1)); // and comes after all
    // The late bytes must already lie in the library's input when the next request goes out.
    // Arriving after it, they could not be told from its reply, and the test would prove nothing.
    ASSERT_TRUE(pair.awaitLibraryInput(9));

    auto controller = std::async(std::launch::async, [&] {
        const Bytes request = pair.receive(4);
        pair.send(paramReply(0x221, -1500));
        return request;
    });
    ASSERT_EQ(VT_GetAxisPos(1, &position), 0);
    EXPECT_EQ(hex(controller.get()), "DA 00 04 21");
    EXPECT_DOUBLE_EQ(position, -1.5); // the fresh reading, not the late one
}

// A null file name sends the job over the link instead of into a file, so the far end can check
// every byte.
TEST(SerialLink, StreamedJobReachesTheControllerWhole)
{
    SerialPair pair("0");
    ASSERT_TRUE(pair.ready());
    ASSERT_EQ(VT_Open(0, 3, nullptr), 0);
    VT_SetQuitProcess(0);
    ASSERT_EQ(VT_StrtWFile(nullptr), 0);
    ASSERT_EQ(VT_wStrtProcess(), 0);
    ASSERT_EQ(VT_wMoveTo(1, 0), 0);
    ASSERT_EQ(VT_wLineTo(1, 1), 0);
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    // The lengths add up to 31 bytes, one term per record. The move to (1, 0) is 88 with two
    // five-byte coordinates, where 07 68 is 7 * 128 + 104 = 1000 thousandths. The line to (1, 1)
    // changes only y and goes out as the short AB record with that same 1000.
    EXPECT_EQ(hex(pair.receive(2 + 11 + 3 + 14 + 1)),
              "D8 00 88 00 00 00 07 68 00 00 00 00 00 AB 07 68 "
              "DA 01 06 20 00 00 00 00 01 00 00 00 00 01 D7");
}

} // namespace
