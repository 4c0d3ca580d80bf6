// The X11 display under a private Xvfb: the screen shows in an X window
// whose pixels are read back, and X pointer events become window messages.
// Skipped when Xvfb is not installed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "test_support.h"

extern char** environ;

namespace osl {
namespace {

using namespace std::chrono_literals;

// Looks through the PATH directories in order and answers the first executable match, or an empty
// string. Empty entries are skipped: "/a::/b" tries /a, then /b.
std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return "";
}

// A private X server, stopped when the program ends (after the layer has
// closed its connection, which it opened later).
class PrivateXServer {
public:
    // The first call starts the server and waits for its display number; later calls answer the
    // same object.
    static PrivateXServer& Instance() {
        static PrivateXServer server;
        return server;
    }
    // Both parts are needed: a server that started but never reported its display has a process
    // number and no name. The destructor still stops that one.
    bool Running() const { return pid_ > 0 && !name_.empty(); }
    const std::string& Name() const { return name_; }

    ~PrivateXServer() {
        if (pid_ > 0) {
            // Waiting after the signal collects the ended child, so no zombie process stays
            // behind.
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

private:
    // Xvfb picks a free display itself and writes its number to a pipe; it
    // keeps running between clients (-noreset).
    PrivateXServer() {
        std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::vector<std::string> args = {
            xvfb, "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0", "320x400x24", "-nolisten", "tcp"};
        // The pointers lead into the strings of args, which must stay unchanged until the spawn.
        // The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The child needs only the write end, which it inherits under the number given after
        // -displayfd.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        int spawned = posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, argv.data(), environ);
        // With this copy closed, a server that dies early leaves the pipe without a writer, and
        // the read below sees the end instead of waiting out the time limit.
        close(fds[1]);
        if (spawned != 0) {
            // After a failed spawn the value of pid_ can't be relied on; 0 keeps the destructor
            // from signalling some other process.
            pid_ = 0;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        // The number may come in pieces, so reading goes on until the newline. The limit of ten
        // seconds holds for each wait, not for the whole loop.
        while (number.find('\n') == std::string::npos && poll(&pfd, 1, 10000) > 0) {
            char buffer[16];
            ssize_t n = read(fds[0], buffer, sizeof(buffer));
            if (n <= 0)
                break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        const std::size_t end = number.find('\n');
        if (end == std::string::npos)
            return;
        // Turns the reported number into a display name: "5" and a newline become ":5".
        number.erase(end);
        number.insert(number.begin(), ':');
        name_ = std::move(number);
    }

    pid_t pid_ = 0;
    std::string name_;
};

::Window FindByName(Display* d, ::Window root, const char* name) {
    ::Window rootReturn;
    ::Window parent;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &rootReturn, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    // Searches depth first, testing a window's own title before its children, and stops at the
    // first match. Titles and child lists belong to the caller and are freed at each level.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(d, children[i], &title) && title) {
            if (std::string(title) == name)
                found = children[i];
            XFree(title);
        }
        if (!found)
            found = FindByName(d, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

// Reading a window that is not mapped yet is an X error; the probe ignores
// errors rather than letting Xlib end the program.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Answers the colour as 0xRRGGBB, or ~0UL when it can't be read. The mask keeps 24 bits, so no
// real pixel equals that value. Windows not on view are turned away first, because XGetImage fails
// on them.
unsigned long PixelAt(Display* d, ::Window w, int x, int y) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, w, &attributes) || attributes.map_state != IsViewable)
        return ~0UL;
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0UL;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Logs every message and fills the client area with red. BeginPaint and EndPaint mark the area as
// painted; without them WM_PAINT would keep coming.
LRESULT RedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    testing::MessageLog::Instance().Add(testing::Recorded{hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &client, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(X11Display, ShowsTheScreenAndTurnsPointerEventsIntoMessages) {
    PrivateXServer& server = PrivateXServer::Instance();
    // A missing Xvfb skips the test, but one that is installed and does not start fails it.
    if (FindProgram("Xvfb").empty())
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    // Both variables are set before Install, so that the layer opens its window on the private
    // server.
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("ZE_DISPLAY", "x11", 1);
    display::Install();

    WNDCLASS wc;
    wc.lpfnWndProc = RedProc;
    wc.lpszClassName = u"test.red";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w =
        CreateWindowEx(0, u"test.red", u"", WS_POPUP | WS_VISIBLE, 10, 10, 90, 90, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);

    Display* probe = XOpenDisplay(server.Name().c_str());
    ASSERT_TRUE(probe);
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(IgnoreXError);
    ::Window shown = 0;
    unsigned long inside = 0;
    unsigned long outside = 0;
    // The condition is tried again while the message loop runs, which gives the layer time to open
    // its window and paint. The red window covers 10 to 99 both ways, so 50,50 lies inside and
    // 150,150 outside. RGB keeps red in the low byte, while the X pixel has it in the high one.
    bool ok = testing::RunLoopUntil([&] {
        if (!shown)
            shown = FindByName(probe, DefaultRootWindow(probe), "device screen");
        if (!shown)
            return false;
        inside = PixelAt(probe, shown, 50, 50);
        outside = PixelAt(probe, shown, 150, 150);
        return inside == 0xFF0000UL && outside != 0xFF0000UL;
    });
    EXPECT_TRUE(ok) << std::hex << "inside " << inside << " outside " << outside;

    // The caret shows inverted over the window.
    CreateCaret(w, nullptr, 2, 10);
    SetCaretPos(5, 5);
    ShowCaret(w);
    unsigned long atCaret = 0;
    EXPECT_TRUE(testing::RunLoopUntil([&] {
        // The caret is 2 by 10 at client 5,5, so it covers screen 15 to 16 across and 15 to 24
        // down; 15,18 lies within. Red inverted is 0x00FFFF.
        atCaret = PixelAt(probe, shown, 10 + 5, 10 + 8);
        return atCaret == 0x00FFFFUL;
    })) << std::hex
        << atCaret;
    DestroyCaret();

    // A pointer press sent to the X window reaches the layer's window.
    testing::MessageLog::Instance().Take();
    XEvent event{};
    event.xbutton.type = ButtonPress;
    event.xbutton.display = probe;
    event.xbutton.window = shown;
    event.xbutton.button = Button1;
    event.xbutton.x = 30;
    event.xbutton.y = 40;
    event.xbutton.same_screen = True;
    XSendEvent(probe, shown, True, ButtonPressMask, &event);
    event.xbutton.type = ButtonRelease;
    XSendEvent(probe, shown, True, ButtonReleaseMask, &event);
    // Xlib buffers requests, and the wait below makes no call on this connection that would send
    // them.
    XFlush(probe);
    std::vector<testing::Recorded> presses;
    EXPECT_TRUE(testing::RunLoopUntil([&] {
        for (const auto& r : testing::MessageLog::Instance().Only({WM_LBUTTONDOWN}))
            presses.push_back(r);
        return !presses.empty();
    }));
    if (!presses.empty()) {
        EXPECT_EQ(presses[0].hwnd, w);
        // The X window shows the screen one to one, so 30,40 less the window's corner at 10,10
        // gives 20,30.
        EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 20);
        EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 30);
    }
    XCloseDisplay(probe);
    DestroyWindow(w);
}

}  // namespace
}  // namespace osl
