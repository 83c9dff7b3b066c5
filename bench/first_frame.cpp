// How long a desktop program takes to show: starts the command given, waits for the first
// window that the X server maps on the root window after that, and then for that window's
// area to show something other than the bare desktop. Prints, on one line,
//   pid=<pid> mapped_ms=<ms> visible_ms=<ms> cpu_ms=<ms>
// where cpu_ms is the program's own CPU time until it was visible. The program is left
// running for the caller to measure further and to end.
//   first_frame COMMAND [ARGUMENTS...]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The scheduler's run time of every thread of the process so far, in nanoseconds: utime and
// stime come in 10 ms ticks, too coarse for a start-up.
double CpuMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runTime = 0;
        schedstat >> runTime;
        nanoseconds += runTime;
    }
    return nanoseconds / 1e6;
}

std::optional<std::uint32_t> PixelAt(xcb_connection_t* connection, xcb_window_t root, int x,
                                     int y) {
    const auto image = Owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4) {
        return std::nullopt;
    }
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    return pixel & 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    // The desktop's own colour, read where the window will not be yet.
    xcb_flush(connection);
    const auto desktop =
        PixelAt(connection, root, screen->width_in_pixels / 2, screen->height_in_pixels - 1);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    // The program's own output would keep the caller's pipe to this line open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::perror("first_frame: cannot start the command");
        return 1;
    }

    xcb_window_t mapped = XCB_NONE;
    while (mapped == XCB_NONE) {
        const auto event = Owned(xcb_wait_for_event(connection));
        if (!event) {
            std::fprintf(stderr, "first_frame: the X connection broke\n");
            return 1;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            mapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
        }
    }
    const double mappedMs = MillisecondsSince(start);

    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, mapped), nullptr));
    const int centreX = geometry ? geometry->x + geometry->width / 2 : 0;
    const int centreY = geometry ? geometry->y + geometry->height / 2 : 0;
    // Polls the window's centre on the screen until something is drawn there.
    double visibleMs = mappedMs;
    while (MillisecondsSince(start) < 10000) {
        const auto pixel = PixelAt(connection, root, centreX, centreY);
        if (pixel && pixel != desktop) {
            visibleMs = MillisecondsSince(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("pid=%d mapped_ms=%.1f visible_ms=%.1f cpu_ms=%.1f\n", static_cast<int>(pid),
                mappedMs, visibleMs, CpuMilliseconds(pid));
    xcb_disconnect(connection);
    return 0;
}
