// SPDX-License-Identifier: MIT
// Launch to a mapped, painted window, and the peak resident memory of that launch: a program
// against a yardstick, in alternating pairs, on an X server of the benchmark's own.
//
//   bench_launch PAIRS NAME PROGRAM -- YARDSTICK [ARGUMENTS...]
//
// The time runs from fork() to the first damage (drawing) reported on a mapped top-level window
// of the new process; the memory is the child's peak resident set, from wait4(). Exits 1 when the
// memory ratio is over its target; the time is reported with its spread, never held to one.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs Xvfb as a child process, then starts each command as a client of that server while a
// separate xcb connection watches the root window for new windows and for drawing in them. main()
// drops one warm-up launch of each command, gathers the timed ones in four lists and compares
// their medians. Launches run strictly one after another: each ends with its child reaped and the
// event queue emptied, so that events left from one are not taken for the next one's paint.
constexpr double launchTarget = 1.05;
constexpr double memoryTarget = 1.05;
// Bounds each wait for a single event, not a whole launch: the time starts afresh after every
// event received.
constexpr int eventTimeoutMs = 10000;

struct Launch {
    double milliseconds;
    double peakMiB;
    // User plus system time of the child up to its end, printed only in the verbose output.
    double cpuMilliseconds;
};

// Xvfb on a free display, started at construction and stopped at destruction.
class XServer {
public:
    // Returns only once Xvfb has written its display number to the pipe, so a client can connect
    // straight afterwards.
    XServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            std::exit(2);
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            // With -displayfd the server picks a free display itself and writes its number and a
            // newline to the descriptor. The pipe's write end stays open across the exec because
            // pipe() does not mark it close-on-exec.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            // Reached only when the exec fails. _exit() keeps the child from running the parent's
            // exit handlers and flushing its copied stdio buffers.
            _exit(127);
        }
        // While the parent held its own write end, read() would never report end of file if Xvfb
        // died before writing.
        close(ready[1]);
        char number[32] = {};
        ssize_t got = 0;
        // Reads at most 31 bytes, so the last one stays zero and strchr() finds a terminated
        // string even when the number arrives in pieces.
        while (got < ssize_t(sizeof number - 1)) {
            const ssize_t n = read(ready[0], number + got, sizeof number - 1 - got);
            if (n <= 0 || std::strchr(number, '\n'))
                break;
            got += n;
        }
        close(ready[0]);
        if (!std::strchr(number, '\n')) {
            std::fprintf(stderr, "bench_launch: Xvfb did not start\n");
            std::exit(2);
        }
        // Cuts at the newline: "99\n" becomes ":99".
        display = std::string(":").append(number, std::strcspn(number, "\n"));
    }

    ~XServer()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    std::string display;

private:
    pid_t m_pid = -1;
};

class Launcher {
public:
    explicit Launcher(const std::string &display)
        : m_display(display)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        // xcb_connect() returns a connection object even on failure, so the error has to be asked
        // for.
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "bench_launch: cannot connect to %s\n", display.c_str());
            std::exit(2);
        }
        const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "bench_launch: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        // The server assigns extension event codes at run time, so the code is computed from the
        // extension's base.
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension expects the version exchange before any other of its requests; the reply
        // itself is not needed.
        free(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // On the root this mask reports the creation and mapping of its direct children, the
        // top-level windows, and not of windows nested in them.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);

        // mkdtemp() writes the final name over the X's, which is why this is a writable array.
        char runtime[] = "/tmp/bench-launch-XXXXXX";
        if (!mkdtemp(runtime))
            std::exit(2);
        m_runtimeDirectory = runtime;
    }

    ~Launcher()
    {
        xcb_disconnect(m_connection);
        rmdir(m_runtimeDirectory.c_str());
    }

    // Returns nothing when no paint was seen in time; the child is ended and reaped either way.
    std::optional<Launch> launch(const std::vector<std::string> &command)
    {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", m_display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("XDG_RUNTIME_DIR", m_runtimeDirectory.c_str(), 1);
            // An address where no bus listens, so the child does not talk to the session bus of
            // whoever runs the bench.
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
            std::vector<char *> arguments;
            for (const std::string &argument : command)
                arguments.push_back(const_cast<char *>(argument.c_str()));
            arguments.push_back(nullptr);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            // execv() does not search PATH, so the command has to be given as a path. If it fails,
            // no window appears and the parent waits out its timeout.
            execv(arguments[0], arguments.data());
            _exit(127);
        }
        const bool painted = waitForPaint();
        // Taken before the child is told to stop, so its shutdown is not part of the time.
        const auto end = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage {};
        // wait4() gives the usage of this one child, where RUSAGE_CHILDREN would mix in all the
        // children reaped so far.
        wait4(pid, &status, 0, &usage);
        drainEvents();
        if (!painted)
            return std::nullopt;
        const auto cpu = [](const timeval &time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
        // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
        return Launch { std::chrono::duration<double, std::milli>(end - start).count(),
                        usage.ru_maxrss / 1024.0, cpu(usage.ru_utime) + cpu(usage.ru_stime) };
    }

private:
    bool waitForPaint()
    {
        std::set<xcb_window_t> mapped;
        for (;;) {
            xcb_generic_event_t *event = nextEvent(eventTimeoutMs);
            if (!event)
                return false;
            // The top bit only marks events sent by another client. Errors come through the same
            // queue as type 0 and match no branch below.
            const uint8_t type = event->response_type & 0x7f;
            bool done = false;
            if (type == XCB_CREATE_NOTIFY) {
                // Damage is watched from creation on, so that no drawing can come before it.
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                // The damage is never subtracted, so at this level a window reports its first
                // drawing and not each later one.
                xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                // Without the flush the request could sit in xcb's buffer while poll() waits.
                xcb_flush(m_connection);
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.insert(reinterpret_cast<xcb_map_notify_event_t *>(event)->window);
            } else if (type == m_damageEvent) {
                const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                done = mapped.count(damage->drawable) > 0;
            }
            free(event);
            if (done)
                return true;
        }
    }

    // Gives the next event, which the caller must free, or null on a timeout or a failed poll.
    xcb_generic_event_t *nextEvent(int timeoutMs)
    {
        // Events xcb has already read from the socket come first, since poll() would not see them.
        if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            return event;
        pollfd descriptor { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        if (poll(&descriptor, 1, timeoutMs) <= 0)
            return nullptr;
        return xcb_poll_for_event(m_connection);
    }

    void drainEvents()
    {
        // A round trip to the server: events it sent before this reply are in the queue once the
        // reply is here, so the loop below finds them.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    std::string m_display;
    std::string m_runtimeDirectory;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};

// Sorts its own copy and needs at least one value. An even count takes the mean of the middle two:
// 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double least(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

double most(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// The bench's summary table, when it keeps one (BENCH_TABLE names its file), to append rows to.
FILE *summaryTable()
{
    // Unset, empty and unopenable all give null, so the caller has one case to test; otherwise it
    // closes the file.
    const char *path = std::getenv("BENCH_TABLE");
    return path && *path ? std::fopen(path, "a") : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto separator = std::find(arguments.begin(), arguments.end(), "--");
    // The size is tested first because begin() + 3 is valid only with enough arguments. The
    // separator must be the fourth, so the program takes no arguments of its own.
    if (arguments.size() < 5 || separator != arguments.begin() + 3) {
        std::fprintf(stderr, "usage: bench_launch PAIRS NAME PROGRAM -- YARDSTICK [ARGUMENTS...]\n");
        return 2;
    }
    // atoi() gives 0 for text that is no number, which becomes one pair, so the medians always
    // have a value.
    const int pairs = std::max(1, std::atoi(arguments[0].c_str()));
    const std::string name = arguments[1];
    const std::vector<std::string> program { arguments[2] };
    const std::vector<std::string> yardstick(separator + 1, arguments.end());

    // Declared before the launcher so that it is destroyed after it: the connection closes before
    // the server stops.
    XServer server;
    Launcher launcher(server.display);
    launcher.launch(program); // warms the caches for both
    launcher.launch(yardstick);

    std::vector<double> programTimes, yardstickTimes, programMemory, yardstickMemory;
    for (int pair = 0; pair < pairs; ++pair) {
        // Alternating which goes first cancels a drift of the machine between the two.
        for (int turn = 0; turn < 2; ++turn) {
            // Pair 0 runs the program first, pair 1 the yardstick, and so on by turns.
            const bool programTurn = (pair + turn) % 2 == 0;
            const std::optional<Launch> launch = launcher.launch(programTurn ? program : yardstick);
            if (!launch) {
                std::fprintf(stderr, "bench_launch: %s showed no painted window\n",
                             (programTurn ? program : yardstick)[0].c_str());
                // Returning, unlike std::exit(), runs the destructors of the launcher and the
                // server, which stops Xvfb.
                return 2;
            }
            (programTurn ? programTimes : yardstickTimes).push_back(launch->milliseconds);
            if (std::getenv("BENCH_LAUNCH_VERBOSE"))
                std::fprintf(stderr, "%s %.1f ms %.1f MiB, cpu %.1f ms\n",
                             programTurn ? "program" : "yardstick", launch->milliseconds,
                             launch->peakMiB, launch->cpuMilliseconds);
            (programTurn ? programMemory : yardstickMemory).push_back(launch->peakMiB);
        }
    }

    const double timeRatio = median(programTimes) / median(yardstickTimes);
    const double memoryRatio = median(programMemory) / median(yardstickMemory);
    // Medians of 41 and 40 MiB give 1.025 and pass; 43 and 40 give 1.075 and fail.
    const bool memoryWithin = memoryRatio <= memoryTarget;
    std::printf("%s, launch to a painted window (%d pairs): median %.1f ms (%.1f..%.1f), "
                "bare window %.1f ms (%.1f..%.1f): ratio %.3f, target <= %.2f (reported)\n",
                name.c_str(), pairs, median(programTimes), least(programTimes),
                most(programTimes), median(yardstickTimes), least(yardstickTimes),
                most(yardstickTimes), timeRatio, launchTarget);
    std::printf("%s, peak resident memory: median %.1f MiB, bare window %.1f MiB: ratio %.3f, "
                "target <= %.2f%s\n",
                name.c_str(), median(programMemory), median(yardstickMemory), memoryRatio,
                memoryTarget, memoryWithin ? "" : "  OVER THE TARGET");
    if (FILE *table = summaryTable()) {
        std::fprintf(table, "| %s launch to a painted window | %.1f ms (%.1f..%.1f) | %.1f ms (%.1f..%.1f) | %.3f | <= %.2f, reported |\n",
                     name.c_str(), median(programTimes), least(programTimes), most(programTimes),
                     median(yardstickTimes), least(yardstickTimes), most(yardstickTimes),
                     timeRatio, launchTarget);
        std::fprintf(table, "| %s peak resident memory | %.1f MiB | %.1f MiB | %.3f | <= %.2f%s |\n",
                     name.c_str(), median(programMemory), median(yardstickMemory), memoryRatio,
                     memoryTarget, memoryWithin ? "" : ", over");
        std::fclose(table);
    }
    // A launch time on a shared machine moves by more than the target's margin from one run to
    // the next: it is reported, and only the memory is held to its target.
    return memoryWithin ? 0 : 1;
}
