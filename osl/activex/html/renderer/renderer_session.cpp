// The renderer's session: requests read whole (with the picture's
// descriptor when one comes along), each served through the HTML view and
// answered with one reply within the reply's bounds.
#include "renderer_session.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/gdi/surface_dc.h"
#include "osl/kernel/debug_output.h"
#include "osl/kernel/utf8.h"
#include "protocol/renderer_picture_internal.h"
#include "protocol/renderer_protocol_internal.h"
#include "protocol/renderer_resource_file_internal.h"

namespace osl::renderer {

namespace {

// Bytes of a reply's header, numbers and counts, kept free of addresses.
constexpr std::size_t kReplyOverhead = 64;
// Resource bytes kept past this go for pictures decoded already (a larger
// size class then stretches what was decoded).
constexpr std::size_t kKeptResourceBytes = 64u << 20;

// Cuts text to at most `most` bytes at a character's start; empty when it
// is not UTF-8.
std::string BoundedUtf8(std::string text, std::size_t most) {
    if (text.size() > most) {
        std::size_t cut = most;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return IsUtf8(text) ? text : std::string();
}

// Whether two paints draw the same area of the page into the same picture.
bool SamePaint(const PaintRequest& a, const PaintRequest& b) {
    return a.area == b.area && a.scrollX == b.scrollX && a.scrollY == b.scrollY && a.pictureWidth == b.pictureWidth &&
           a.pictureHeight == b.pictureHeight;
}

class Session {
public:
    explicit Session(int socket) : socket_(socket) {}
    int Run();

private:
    bool ReadMore();
    bool SendAll(const std::string& message);
    bool Serve(Request& request);
    Reply Serve(LoadRequest& load);
    Reply Serve(const ResizeRequest& resize);
    Reply Serve(ResourcesRequest& batch);
    Reply Serve(const PaintRequest& paint);
    Reply Serve(const InputRequest& input);
    LaidOut Laid();
    // Says in the debug output how many times the page has been laid out,
    // when that changed.
    void ReportLayouts();
    // Drops the bytes of decoded pictures, first arrived first, while the
    // bytes kept pass their bound.
    void KeepWithinBound();
    void ForgetResources();

    int socket_;
    FrameReader frames_{kMaxRequestBytes};
    std::deque<int> arrivedFds_;
    std::map<std::string, HtmlResourceBytes> resources_;
    std::deque<std::string> arrivalOrder_;
    std::set<std::string> dropped_;  // bytes let go once decoded
    std::size_t keptBytes_ = 0;
    std::vector<std::string> wanted_;
    std::set<std::string> wantedSet_;
    HtmlView view_{[this](const std::string& url) -> HtmlResourceBytes {
        const auto found = resources_.find(url);
        if (found != resources_.end())
            return found->second;
        if (dropped_.count(url) == 0 && wantedSet_.insert(url).second)
            wanted_.push_back(url);
        return {};
    }};
    int width_ = 1;
    SharedPicture picture_;
    // What the picture holds: the paint that last drew it whole.
    std::optional<PaintRequest> drawn_;
    std::string pageUrl_;
    int layoutsReported_ = 0;
};

bool Session::ReadMore() {
    char chunk[64 * 1024];
    iovec part{chunk, sizeof chunk};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    do
        got = recvmsg(socket_, &header, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            arrivedFds_.push_back(fd);
        }
    }
    frames_.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
    return true;
}

bool Session::SendAll(const std::string& message) {
    std::size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t written = send(socket_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

void Report(const std::string& text) {
    std::u16string line;
    if (Utf8ToUtf16(text + "\n", line))
        OutputDebugStringW(line.c_str());
}

void Session::ReportLayouts() {
    const int layouts = view_.Layouts();
    if (layouts == layoutsReported_)
        return;
    layoutsReported_ = layouts;
    Report("HTML renderer: " + pageUrl_ + " laid out " + std::to_string(layouts) + " times");
}

LaidOut Session::Laid() {
    ReportLayouts();
    LaidOut out;
    // A page of extreme style values may be taller than a reply may say: it
    // shows as far as a reply reaches.
    out.contentWidth = std::clamp(view_.ContentWidth(), 0, kMaxScroll);
    out.contentHeight = std::clamp(view_.ContentHeight(), 0, kMaxScroll);
    out.plainText = view_.ShowsPlainText();
    out.title = BoundedUtf8(view_.Title(), kMaxTitleBytes);
    std::size_t bytes = kReplyOverhead + out.title.size();
    for (const std::string& url : wanted_) {
        if (out.wanted.size() == kMaxWantedUrls || bytes + 4 + url.size() > kMaxReplyBytes)
            break;
        if (url.size() <= kMaxUrlBytes && IsUtf8(url)) {
            out.wanted.push_back(url);
            bytes += 4 + url.size();
        }
    }
    wanted_.clear();
    wantedSet_.clear();
    out.focusables = std::min(view_.Focusables(), kMaxFocusables);
    return out;
}

void Session::ForgetResources() {
    resources_.clear();
    arrivalOrder_.clear();
    dropped_.clear();
    keptBytes_ = 0;
}

void Session::KeepWithinBound() {
    for (auto next = arrivalOrder_.begin(); keptBytes_ > kKeptResourceBytes && next != arrivalOrder_.end();) {
        const auto found = resources_.find(*next);
        if (found == resources_.end()) {
            next = arrivalOrder_.erase(next);
        } else if (view_.PictureDecoded(*next)) {
            keptBytes_ -= found->second->size();
            resources_.erase(found);
            dropped_.insert(*next);
            next = arrivalOrder_.erase(next);
        } else {
            ++next;
        }
    }
}

Reply Session::Serve(LoadRequest& load) {
    // Another page: what the last one had goes.
    ForgetResources();
    view_.ForgetPictures();
    width_ = load.width;
    pageUrl_ = load.baseUrl;
    layoutsReported_ = 0;
    view_.Load(load.text, std::move(load.baseUrl), width_);
    std::string().swap(load.text);
    return Laid();
}

Reply Session::Serve(const ResizeRequest& resize) {
    // Only the width lays the page out: a window grown or shrunk in height
    // alone keeps every box.
    if (resize.width != width_) {
        width_ = resize.width;
        view_.Layout(width_);
    }
    return Laid();
}

Reply Session::Serve(ResourcesRequest& batch) {
    std::vector<std::uint64_t> lengths;
    for (const ResourcesRequest::Item& item : batch.resources)
        lengths.push_back(item.bytes);
    // The bytes come in the shared memory sent along; without it the
    // resources stay missing.
    const OwnedFd file(arrivedFds_.empty() ? -1 : arrivedFds_.back());
    if (!arrivedFds_.empty())
        arrivedFds_.pop_back();
    std::optional<MappedResources> mapped = MapResourceFile(file.Get(), lengths);
    if (!mapped)
        return Laid();
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < batch.resources.size(); ++i) {
        const std::string& url = batch.resources[i].url;
        HtmlResourceBytes& kept = resources_[url];
        keptBytes_ = keptBytes_ - (kept ? kept->size() : 0) + mapped->items[i].size();
        kept = HtmlResourceBytes(mapped->keeper, mapped->items[i]);
        arrivalOrder_.push_back(url);
        dropped_.erase(url);
        urls.push_back(url);
    }
    mapped.reset();
    view_.ResourcesArrived(urls, width_);
    KeepWithinBound();
    return Laid();
}

Reply Session::Serve(const PaintRequest& paint) {
    if (paint.newPicture) {
        drawn_.reset();
        if (arrivedFds_.empty())
            return Painted{Rect{}, true};
        picture_ = SharedPicture::Adopt(arrivedFds_.back(), paint.pictureWidth, paint.pictureHeight);
        arrivedFds_.pop_back();
    }
    if (!picture_.Valid() || picture_.Width() != paint.pictureWidth || picture_.Height() != paint.pictureHeight)
        return Painted{Rect{}, true};
    // The picture shows that area already: nothing is drawn again.
    if (drawn_ && SamePaint(*drawn_, paint) && view_.LooksAsLastPainted())
        return Painted{Rect{}, true};
    const RECT area{paint.area.left, paint.area.top, paint.area.right, paint.area.bottom};
    const HDC dc = CreateSurfaceDC(picture_.Surface(), 0, 0, area);
    const bool complete = dc == nullptr || view_.Paint(dc, area, paint.scrollX, paint.scrollY);
    if (dc != nullptr)
        ReleaseSurfaceDC(dc);
    cairo_surface_flush(picture_.Surface());
    KeepWithinBound();
    drawn_.reset();
    if (dc != nullptr && complete)
        drawn_ = paint;
    return Painted{paint.area, complete};
}

// What an input did, within a reply's bounds: a link or a form past them
// is not followed or submitted.
Reply Session::Serve(const InputRequest& input) {
    Acted acted;
    switch (input.kind) {
    case InputKind::kKey: acted = view_.KeyDown(static_cast<int>(input.code), input.shift); break;
    case InputKind::kChar: acted = view_.Character(static_cast<char32_t>(input.code)); break;
    case InputKind::kTap: acted = view_.Tap(input.x, input.y); break;
    case InputKind::kBlur: acted = view_.Blur(); break;
    }
    acted.boxTop = std::clamp(acted.boxTop, -kMaxScroll, kMaxScroll);
    acted.boxBottom = std::clamp(acted.boxBottom, acted.boxTop, kMaxScroll);
    if (acted.link.size() > kMaxUrlBytes || !IsUtf8(acted.link))
        acted.link.clear();
    if (acted.submission) {
        const Submission& form = *acted.submission;
        const bool fits = form.action.size() <= kMaxUrlBytes && IsUtf8(form.action) &&
                          form.fields.size() <= kMaxFormFields && FormBytes(form.fields) <= kMaxFormBytes &&
                          std::all_of(form.fields.begin(), form.fields.end(),
                                      [](const auto& field) { return IsUtf8(field.first) && IsUtf8(field.second); });
        if (!fits) {
            Report("HTML renderer: a form of " + pageUrl_ + " is not submitted: it passes what a form may send");
            acted.submission.reset();
        }
    }
    return acted;
}

bool Session::Serve(Request& request) {
    const Reply reply = std::visit([this](auto& r) { return Serve(r); }, request);
    return SendAll(EncodeReply(reply));
}

int Session::Run() {
    Kind kind{};
    std::string payload;
    for (;;) {
        const FrameReader::Status status = frames_.Next(kind, payload);
        if (status == FrameReader::Status::kTooLong)
            return 1;
        if (status == FrameReader::Status::kNeedMore) {
            if (!ReadMore())
                return 0;
            continue;
        }
        std::optional<Request> request = ParseRequest(kind, payload, nullptr);
        std::string().swap(payload);
        // Descriptors that came with no paint go.
        while (arrivedFds_.size() > 1) {
            close(arrivedFds_.front());
            arrivedFds_.pop_front();
        }
        if (!request || !Serve(*request))
            return 1;
    }
}

}  // namespace

int Serve(int socket) {
    Session session(socket);
    return session.Run();
}

}  // namespace osl::renderer
