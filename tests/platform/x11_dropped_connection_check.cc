// The program on a display whose server drops its first connection, as an
// X server does with one made while it resets (it resets when its last
// client leaves): the X11 presenter still opens the display. On a display
// where nothing answers, the program runs without a window and says which
// display it could not open. Runs on the display the test started; the
// first display is a stand-in on a free display number that drops the
// first connection and passes the next one on to the real display.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/x11/backend.h"

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

// The address of display N's socket in the abstract namespace, where the
// X library looks first.
sockaddr_un displayAddress(int n, socklen_t& length) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
    name.copy(a.sun_path + 1, name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

// A listening socket on the first free display number from FROM on.
int listenOnFreeDisplay(int from, int& number) {
    for (number = from; number < from + 1000; ++number) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        socklen_t length = 0;
        const sockaddr_un a = displayAddress(number, length);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0 && listen(fd, 4) == 0)
            return fd;
        close(fd);
    }
    return -1;
}

int connectToDisplay(int n) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    socklen_t length = 0;
    const sockaddr_un a = displayAddress(n, length);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0) return fd;
    close(fd);
    return -1;
}

// Passes bytes both ways until either side closes.
void relay(int a, int b) {
    pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    char buffer[65536];
    for (;;) {
        if (poll(ends, 2, -1) < 0) return;
        for (int k = 0; k < 2; ++k) {
            if (!(ends[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(ends[k].fd, buffer, sizeof buffer);
            if (n <= 0) return;
            for (ssize_t done = 0; done < n;) {
                const ssize_t w =
                    write(ends[1 - k].fd, buffer + done, static_cast<size_t>(n - done));
                if (w <= 0) return;
                done += w;
            }
        }
    }
}

// Starts the program's display, answers what it became and what the program
// said on its standard error meanwhile.
win::Backend startOn(const std::string& display, std::string& said) {
    setenv("DISPLAY", display.c_str(), 1);
    char name[] = "/tmp/pelk-dropped-XXXXXX";
    const int out = mkstemp(name);
    const int saved = dup(2);
    dup2(out, 2);
    const win::Backend backend = win::startBackend();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(out);
    std::ifstream in(name);
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    unlink(name);
    return backend;
}

}  // namespace

int main() {
    alarm(270);  // never outlive a broken test, however slow the machine
    const char* real = std::getenv("DISPLAY");
    if (!real || real[0] != ':') {
        std::printf("FAILED: no display to stand in for\n");
        return 1;
    }
    const int realNumber = std::atoi(real + 1);
    int standIn = 0;
    const int listener = listenOnFreeDisplay(500, standIn);
    if (listener < 0) {
        std::printf("FAILED: no free display number\n");
        return 1;
    }
    std::thread server([&] {
        close(accept(listener, nullptr, nullptr));  // dropped, as by a reset
        const int client = accept(listener, nullptr, nullptr);
        const int upstream = connectToDisplay(realNumber);
        if (client >= 0 && upstream >= 0) relay(client, upstream);
        close(client);
        close(upstream);
    });
    std::string said;
    const win::Backend opened = startOn(":" + std::to_string(standIn), said);
    expect(opened == win::Backend::X11,
           "the display that dropped the first connection was not opened: " + said);
    win::stopBackend();
    shutdown(listener, SHUT_RDWR);  // ends a wait for a connection that never came
    server.join();
    close(listener);

    // A display number nothing listens on: the stand-in's, now closed.
    const std::string none = ":" + std::to_string(standIn);
    const win::Backend missing = startOn(none, said);
    expect(missing == win::Backend::Headless, "a display nobody serves was opened");
    expect(said.find("Cannot open the X display \"" + none + "\"") != std::string::npos,
           "the program did not name the display it could not open: " + said);
    win::stopBackend();
    if (failures == 0) std::printf("opened after a dropped connection; a missing display named\n");
    return failures == 0 ? 0 : 1;
}
