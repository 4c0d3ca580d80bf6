// Shows the screen in an X window and turns the window's pointer and key
// events into input. The screen surface's ARGB32 pixels go out as a 32-bit
// ZPixmap image.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "backend_internal.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/window.h"
#include "x11_keys_internal.h"

namespace osl::display_detail {
namespace {

// Owns one X connection and one window, copies each shown picture into pixels_ and draws from that
// copy, so an Expose can be served without the screen surface. Show fills the copy, inverts the
// caret area in it and calls Put. PumpEvents drains the waiting events into Handle, which
// repaints, injects pointer and key input, or posts a close. The object takes over the Display it
// is constructed with and closes it in the destructor, so the connection must not be used
// afterwards.
class X11Backend final : public Backend {
public:
    X11Backend(Display* display, int width, int height) : display_(display), width_(width), height_(height) {
        int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width_),
                                      static_cast<unsigned>(height_), 0, BlackPixel(display_, screen),
                                      BlackPixel(display_, screen));
        // Input and expose events arrive only if selected here, so a new case in Handle may need
        // its mask bit as well. ClientMessage needs none.
        XSelectInput(
            display_, window_,
            ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask);
        XStoreName(display_, window_, "device screen");
        deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        // With this protocol registered, the window manager's close button sends a ClientMessage
        // instead of cutting the connection.
        XSetWMProtocols(display_, window_, &deleteAtom_, 1);
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        XMapWindow(display_, window_);
        XFlush(display_);
    }

    ~X11Backend() override {
        // The graphics context and the window are freed through the connection, so closing it has
        // to come last.
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }

    void Show(cairo_surface_t* screen, const RECT* caret) override {
        // Completes pending cairo drawing, so that the bytes read below hold the finished picture.
        cairo_surface_flush(screen);
        const unsigned char* data = cairo_image_surface_get_data(screen);
        if (!data)
            return;
        imageWidth_ = cairo_image_surface_get_width(screen);
        imageHeight_ = cairo_image_surface_get_height(screen);
        stride_ = cairo_image_surface_get_stride(screen);
        // Rows are stride_ bytes apart, so the copy takes stride times height: 320 ARGB32 pixels
        // by 240 rows with a stride of 1280 is 307200 bytes.
        pixels_.assign(data, data + static_cast<std::size_t>(stride_) * static_cast<std::size_t>(imageHeight_));
        // The caret is inverted only in the copy; the caller's surface stays unmarked, and the
        // next Show starts again from plain pixels.
        if (caret)
            InvertArea(*caret);
        Put();
    }

    void PumpEvents() override {
        // XNextEvent blocks on an empty queue, so it is called only while XPending reports
        // something waiting.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            Handle(event);
        }
    }

    std::optional<std::chrono::milliseconds> PollInterval() const override { return std::chrono::milliseconds(10); }

private:
    void Handle(XEvent& event) {
        switch (event.type) {
        case Expose:
            // The count tells how many Expose events of the same series follow. Put draws the
            // whole picture, so one call on the last is enough.
            if (event.xexpose.count == 0)
                Put();
            break;
        case MotionNotify: ui::InjectMouseMove(POINT{event.xmotion.x, event.xmotion.y}); break;
        case ButtonPress:
        case ButtonRelease: {
            // Buttons beyond the third, such as the wheel's 4 and 5, leave the switch below
            // without injecting anything.
            ui::MouseButton button = ui::MouseButton::Left;
            if (event.xbutton.button == Button2)
                button = ui::MouseButton::Middle;
            else if (event.xbutton.button == Button3)
                button = ui::MouseButton::Right;
            else if (event.xbutton.button != Button1)
                break;
            ui::InjectMouseButton(button, event.type == ButtonPress, POINT{event.xbutton.x, event.xbutton.y});
            break;
        }
        case KeyPress:
        case KeyRelease: HandleKey(event.xkey, event.type == KeyPress); break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom_) {
                // With no active window to receive WM_CLOSE, the close request ends the message
                // loop instead.
                if (HWND active = GetActiveWindow()) {
                    PostMessage(active, WM_CLOSE, 0, 0);
                } else {
                    PostQuitMessage(0);
                }
            }
            break;
        default: break;
        }
    }

    void HandleKey(XKeyEvent& key, bool down) {
        char latin[8] = {};
        KeySym keysym = 0;
        XLookupString(&key, latin, sizeof(latin), &keysym, nullptr);
        int vk = VirtualKeyOfKeysym(keysym);
        char16_t ch = CharacterOfKeysym(keysym);
        // Letters and digits come from the layer's own translation; other
        // characters are posted as typed.
        bool translated =
            vk && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9' && !(key.state & ShiftMask)) || vk == VK_SPACE);
        // A negative state means control is down; dropping the character keeps a shortcut from
        // typing as well.
        if (GetKeyState(VK_CONTROL) < 0)
            ch = 0;
        // A full stop goes out as VK_OEM_PERIOD together with its character. An exclamation mark
        // has no virtual key here, so it is injected as a character on the press, and its release
        // sends nothing.
        if (vk) {
            ui::InjectKey(vk, down, translated ? 0 : ch);
        } else if (down && ch) {
            ui::InjectCharacter(ch);
        }
    }

    void InvertArea(const RECT& area) {
        // Both loops are clamped to the image, so a caret partly or wholly outside touches no
        // foreign memory. The XOR leaves the top byte alone: 0xFFFFFFFF becomes 0xFF000000.
        for (LONG y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, imageHeight_); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels_.data() + static_cast<std::size_t>(y) *
                                                                              static_cast<std::size_t>(stride_));
            for (LONG x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, imageWidth_); ++x)
                row[x] ^= 0x00FFFFFFu;
        }
    }

    // Puts the last picture shown into the window.
    void Put() {
        // An Expose can arrive before the first Show, when there is no picture yet.
        if (pixels_.empty())
            return;
        int screen = DefaultScreen(display_);
        XImage* image = XCreateImage(display_, DefaultVisual(display_, screen),
                                     static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, 0,
                                     reinterpret_cast<char*>(pixels_.data()), static_cast<unsigned>(imageWidth_),
                                     static_cast<unsigned>(imageHeight_), 32, stride_);
        if (!image)
            return;
        XPutImage(display_, window_, gc_, image, 0, 0, 0, 0, static_cast<unsigned>(imageWidth_),
                  static_cast<unsigned>(imageHeight_));
        // XDestroyImage frees whatever data the image still points to, and this memory belongs to
        // the vector.
        image->data = nullptr;  // the pixels belong to this backend
        XDestroyImage(image);
        XFlush(display_);
    }

    Display* display_;
    int width_;
    int height_;
    Window window_ = 0;
    GC gc_ = nullptr;
    Atom deleteAtom_ = 0;
    // The last picture shown, with the caret drawn in. The three fields after it describe this
    // buffer and change with it in Show; width_ and height_ are the size the window was created
    // with.
    std::vector<unsigned char> pixels_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int stride_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateX11Backend(const std::string& displayName, int width, int height) {
    // A null name makes Xlib fall back to the DISPLAY variable.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return nullptr;
    return std::make_unique<X11Backend>(display, width, height);
}

}  // namespace osl::display_detail
