// A page is laid out again only for what changes one of its boxes, however
// its resources arrive (together or one by one): a picture some box is
// sized by, or a style sheet that gives the page other style. A picture
// that failed, one whose box the page sizes, a background, a sheet that
// failed or came back as it was, and a window grown only in height cost no
// layout; each picture still shows once it arrives, as it shows in a page
// that had it from the start. First the view itself, then the browser
// control with its renderer process, whose debug output counts the layouts,
// then the renderer asked to paint again: it draws again only when what
// arrived shows in what it painted.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "osl/activex/html_browser.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

// After the platform's headers (see the file).
#include "canvas.h"
#include "captured_standard_error.h"
#include "image_samples.h"
#include "protocol/renderer_picture_internal.h"
#include "protocol/renderer_protocol_internal.h"
#include "protocol/renderer_resource_file_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client_waits.h"

namespace osl {
namespace {

constexpr const char* kPageUrl = "http://h/p.html";
// A server's short answer for a resource it does not have.
constexpr const char* kNotFound = "not found";
constexpr const char* kNotFoundPage = "<html><body><h1>404 Not Found</h1></body></html>";

std::string RedPng(int width, int height) {
    const image_samples::Bytes bytes = image_samples::EncodePng(image_samples::Solid(width, height, 0xFFFF0000), false);
    return std::string(bytes.begin(), bytes.end());
}

// The resources a site has, by address (relative to the page's folder).
struct Files {
    std::map<std::string, std::string> bytes;

    HtmlResourceLoader Loader() const {
        return [this](const std::string& url) -> HtmlResourceBytes {
            const auto found = bytes.find(url);
            return found == bytes.end() ? HtmlResourceBytes() : HtmlResourceBytes(found->second);
        };
    }
};

using Answers = std::vector<std::pair<std::string, std::string>>;

// The layouts the answers cost a page loaded without them, answered all
// together or one at a time.
int LayoutsForAnswers(const std::string& page, const Answers& answers, bool together) {
    Files files;
    HtmlView view(files.Loader());
    view.Load(page, kPageUrl, 200);
    const int before = view.Layouts();
    std::vector<std::string> arrived;
    for (const auto& [name, bytes] : answers) {
        const std::string url = std::string("http://h/") + name;
        files.bytes[url] = bytes;
        if (together) {
            arrived.push_back(url);
        } else {
            view.ResourcesArrived({url}, 200);
        }
    }
    if (together)
        view.ResourcesArrived(arrived, 200);
    return view.Layouts() - before;
}

TEST(HtmlArrivalLayouts, OnlyWhatChangesABoxLaysThePageOutAgain) {
    const std::string picture = RedPng(30, 20);
    const struct Case {
        const char* what;
        const char* body;
        Answers answers;
        int together;  // layouts when the answers arrive together
        int oneByOne;  // and when they arrive one at a time
    } cases[] = {
        {"pictures of stated size, some missing",
         "<img src=a.png width=30 height=20><img src=b.png width=30 height=20><img src=a.png width=8 height=8>"
         "<img src=c.png width=5 height=5>",
         {{"a.png", picture}, {"b.png", kNotFound}, {"c.png", kNotFoundPage}},
         0,
         0},
        {"sizes stated in the style", "<img src=a.png style='width:30px;height:20px'>", {{"a.png", picture}}, 0, 0},
        {"pictures without sizes that failed",
         "<img src=a.png><img src=b.png>",
         {{"a.png", kNotFound}, {"b.png", ""}},
         0,
         0},
        {"a background picture", "<div style='background:url(a.png);height:20px'></div>", {{"a.png", picture}}, 0, 0},
        {"a picture without sizes", "<img src=a.png>", {{"a.png", picture}}, 1, 1},
        {"pictures without sizes, some missing",
         "<img src=a.png><img src=b.png><img src=c.png>",
         {{"a.png", kNotFound}, {"b.png", picture}, {"c.png", picture}},
         1,
         2},
        {"a width alone", "<img src=a.png width=30>", {{"a.png", picture}}, 1, 1},
        {"a height bounded by a percentage",
         "<img src=a.png width=30 height=20 style='max-height:50%'>",
         {{"a.png", picture}},
         1,
         1},
        {"one address, one box of stated size and one not",
         "<img src=a.png width=30 height=20><img src=a.png>",
         {{"a.png", picture}},
         1,
         1},
        {"a list marker picture",
         "<ul style='list-style-image:url(a.png)'><li>item</li></ul>",
         {{"a.png", picture}},
         1,
         1},
        {"a sheet that failed", "<link rel=stylesheet href=s.css><div class=box></div>", {{"s.css", kNotFound}}, 0, 0},
        {"a sheet answered by an error page",
         "<link rel=stylesheet href=s.css><div class=box></div>",
         {{"s.css", kNotFoundPage}},
         0,
         0},
        {"an empty sheet", "<style>@import url(s.css);</style><div class=box></div>", {{"s.css", ""}}, 0, 0},
        {"a sheet with rules",
         "<link rel=stylesheet href=s.css><div class=box></div>",
         {{"s.css", ".box { height: 50px }"}},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = std::string("<html><body style='margin:0'>") + c.body + "</body></html>";
        EXPECT_EQ(LayoutsForAnswers(page, c.answers, true), c.together) << "together";
        EXPECT_EQ(LayoutsForAnswers(page, c.answers, false), c.oneByOne) << "one by one";
    }
}

// A sheet that comes again with the text it had styles nothing anew.
TEST(HtmlArrivalLayouts, ASheetThatComesBackAsItWasStylesNothingAnew) {
    Files files;
    HtmlView view(files.Loader());
    view.Load("<link rel=stylesheet href=s.css><div class=box></div>", kPageUrl, 200);
    files.bytes["http://h/s.css"] = ".box { height: 50px }";
    view.ResourcesArrived({"http://h/s.css"}, 200);
    EXPECT_EQ(view.Layouts(), 2);
    EXPECT_GE(view.ContentHeight(), 50);
    view.ResourcesArrived({"http://h/s.css"}, 200);
    EXPECT_EQ(view.Layouts(), 2);
    files.bytes["http://h/s.css"] = ".box { height: 90px }";
    view.ResourcesArrived({"http://h/s.css"}, 200);
    EXPECT_EQ(view.Layouts(), 3);
    EXPECT_GE(view.ContentHeight(), 90);
}

// What a view paints on a 200 x 300 white canvas, pixel by pixel.
std::vector<COLORREF> Painted(HtmlView& view) {
    const testing::Canvas canvas(200, 300);
    view.Paint(canvas.dc(), RECT{0, 0, 200, 300}, 0, 0);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            pixels.push_back(GetPixel(canvas.dc(), x, y));
    return pixels;
}

// Pictures in table cells, among text: a page shown before its pictures
// arrive shows them once they have, exactly as a page that had them from
// the start; it is laid out again only when their boxes take their size.
TEST(HtmlArrivalLayouts, ArrivedPicturesShowAsInAPageThatHadThemFromTheStart) {
    for (const bool stated : {true, false}) {
        SCOPED_TRACE(stated ? "sizes stated" : "no sizes");
        const std::string sizes = stated ? " width=30 height=20" : "";
        std::string page = "<html><body style='margin:0'><table>";
        for (int row = 0; row < 6; ++row)
            page += "<tr><td>Row " + std::to_string(row) + "</td><td><img src=p" + std::to_string(row % 2) + ".png" +
                    sizes + "></td></tr>";
        page += "</table></body></html>";

        Files later;
        HtmlView arriving(later.Loader());
        arriving.Load(page, kPageUrl, 200);
        const int heightWithout = arriving.ContentHeight();
        later.bytes["http://h/p0.png"] = RedPng(30, 20);
        later.bytes["http://h/p1.png"] = kNotFound;
        arriving.ResourcesArrived({"http://h/p0.png"}, 200);
        arriving.ResourcesArrived({"http://h/p1.png"}, 200);
        EXPECT_EQ(arriving.Layouts(), stated ? 1 : 2);
        if (!stated) {
            EXPECT_GT(arriving.ContentHeight(), heightWithout) << "the pictures' boxes took their size";
        }

        Files first = later;
        HtmlView fromTheStart(first.Loader());
        fromTheStart.Load(page, kPageUrl, 200);
        EXPECT_EQ(arriving.ContentWidth(), fromTheStart.ContentWidth());
        EXPECT_EQ(arriving.ContentHeight(), fromTheStart.ContentHeight());

        const std::vector<COLORREF> shownLater = Painted(arriving);
        EXPECT_EQ(std::count(shownLater.begin(), shownLater.end(), RGB(255, 0, 0)), 3 * 30 * 20)
            << "each picture shows";
        EXPECT_TRUE(shownLater == Painted(fromTheStart));
    }
}

// ---- the browser control and its renderer

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// A site that keeps the resources the control fetches until the test
// answers them.
class WaitingSite final : public HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    bool WindowClosing(bool) override { return true; }
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string& url, const std::string& reason) override { failure = url + ": " + reason; }
    void Fetch(const std::string& url, HtmlFetch kind, std::uint64_t) override {
        if (kind == HtmlFetch::kResource)
            asked.push_back(url);
    }

    std::vector<std::string> asked;
    std::string failure;
};

// How a site answers a resource.
enum class Answer { kPicture, kNotFoundBody, kFailed };

class BrowserArrivalLayouts : public ::testing::Test {
protected:
    BrowserArrivalLayouts() {
        // The renderer's debug output says how many times it laid the page out.
        setenv("ZE_DEBUG", "1", 1);
        WNDCLASS existing;
        if (!GetClassInfo(nullptr, u"ArrivalLayoutsParent", &existing)) {
            WNDCLASS wc;
            wc.lpfnWndProc = &DefWindowProc;
            wc.lpszClassName = u"ArrivalLayoutsParent";
            RegisterClass(&wc);
        }
        parent_ = CreateWindowEx(0, u"ArrivalLayoutsParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                 nullptr, nullptr, nullptr);
        browser_ = std::make_unique<HtmlBrowser>(site_);
        browser_->Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 120}, parent_, 5);
    }
    ~BrowserArrivalLayouts() override {
        browser_.reset();
        DestroyWindow(parent_);
        unsetenv("ZE_DEBUG");
    }

    // Takes the window's messages until the renderer has nothing in hand
    // (bounded far past any answer of it; no timing).
    bool Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            if (!browser_->Busy())
                return !browser_->ShowsFailure();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Shows the page and answers the resources it asks for one at a time,
    // each once the renderer is done with the one before.
    void ShowAnsweringOneByOne(const std::string& page, Answer (*answer)(const std::string& url)) {
        ASSERT_TRUE(browser_->Navigate(kPageUrl));
        browser_->Deliver(kPageUrl, page);
        ASSERT_TRUE(Settle()) << site_.failure;
        while (!site_.asked.empty()) {
            const std::string url = site_.asked.front();
            site_.asked.erase(site_.asked.begin());
            switch (answer(url)) {
            case Answer::kPicture: browser_->Deliver(url, RedPng(16, 16)); break;
            case Answer::kNotFoundBody: browser_->Deliver(url, kNotFound); break;
            case Answer::kFailed: browser_->FetchFailed(url, false, 0); break;
            }
            ASSERT_TRUE(Settle()) << site_.failure;
        }
    }
    // The page's layouts so far, as the renderer's debug output counts them.
    int Layouts() const {
        const std::string text = output_.Text();
        const std::string mark = std::string(kPageUrl) + " laid out ";
        const std::size_t last = text.rfind(mark);
        return last == std::string::npos ? 0 : std::atoi(text.c_str() + last + mark.size());
    }
    // The red pixels the window shows.
    int RedShown() const {
        const HDC dc = GetDC(browser_->Handle());
        int red = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                red += (GetPixel(dc, x, y) & 0xFFFFFF) == RGB(255, 0, 0);
        ReleaseDC(browser_->Handle(), dc);
        return red;
    }

    const CapturedStandardError output_;
    WaitingSite site_;
    HWND parent_ = nullptr;
    std::unique_ptr<HtmlBrowser> browser_;
};

// A table naming pictures at four addresses, the first in view, two of
// which arrive (16 x 16) and two are missing, one answered by a server's
// short body and one by a failed fetch.
std::string TableOfPictures(bool stated) {
    const std::string sizes = stated ? " width=16 height=16" : "";
    std::string page = "<html><body style='margin:0'><table>";
    for (int row = 0; row < 40; ++row) {
        page += "<tr><td>Orders of the week</td><td>";
        if (row % 10 == 0)
            page += "<img src=p" + std::to_string(row / 10) + ".png" + sizes + ">";
        page += "</td></tr>";
    }
    return page + "</table></body></html>";
}

Answer ByNumber(const std::string& url) {
    if (url.find("p0.png") != std::string::npos || url.find("p1.png") != std::string::npos)
        return Answer::kPicture;
    return url.find("p2.png") != std::string::npos ? Answer::kNotFoundBody : Answer::kFailed;
}

TEST_F(BrowserArrivalLayouts, PicturesOfStatedSizeAnsweredOneByOneLayNothingOutAndShow) {
    ShowAnsweringOneByOne(TableOfPictures(true), ByNumber);
    EXPECT_EQ(Layouts(), 1);
    EXPECT_EQ(RedShown(), 16 * 16) << "the first row's picture shows";
}

TEST_F(BrowserArrivalLayouts, PicturesWithoutSizesLayThePageOutAsEachArrives) {
    ShowAnsweringOneByOne(TableOfPictures(false), ByNumber);
    EXPECT_EQ(Layouts(), 3);
    EXPECT_EQ(RedShown(), 16 * 16);
}

TEST_F(BrowserArrivalLayouts, SheetsThatFailLayNothingOut) {
    ShowAnsweringOneByOne(
        "<html><head><link rel=stylesheet href=a.css><link rel=stylesheet href=b.css></head>"
        "<body><p class=box>Text</p></body></html>",
        [](const std::string& url) {
            return url.find("a.css") != std::string::npos ? Answer::kNotFoundBody : Answer::kFailed;
        });
    EXPECT_EQ(Layouts(), 1);
}

TEST_F(BrowserArrivalLayouts, AWindowGrownInHeightAloneLaysNothingOut) {
    ShowAnsweringOneByOne(TableOfPictures(true), ByNumber);
    MoveWindow(browser_->Handle(), 0, 0, 200, 200, TRUE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Layouts(), 1);
    MoveWindow(browser_->Handle(), 0, 0, 150, 200, TRUE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Layouts(), 2) << "a narrower window lays the page out";
}

// ---- the renderer asked to paint again

class RendererPaints : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(client_.Start(&reason)) << reason;
        client_.Send(renderer::EncodeLoad(kWidth, kPageUrl, page_), Expect(renderer::Kind::kLaidOut));
        ASSERT_TRUE(Next<renderer::LaidOut>());
        ASSERT_TRUE(picture_.Valid());
    }
    static renderer::Client::Expect Expect(renderer::Kind kind) {
        return {kind, kWidth, kHeight, 600000, 600000, "answer"};
    }
    template <typename ReplyKind>
    std::optional<ReplyKind> Next() {
        std::optional<renderer::Event> event = renderer::NextEvent(client_);
        if (!event || !std::holds_alternative<renderer::Reply>(*event))
            return std::nullopt;
        const auto* reply = std::get_if<ReplyKind>(&std::get<renderer::Reply>(*event));
        return reply != nullptr ? std::optional<ReplyKind>(*reply) : std::nullopt;
    }
    void Arrive(const std::string& url, const std::string& bytes) {
        renderer::ResourceBatch batch;
        ASSERT_TRUE(batch.Add(url, bytes));
        const renderer::OwnedFd file = batch.Seal();
        client_.Send(renderer::EncodeResources({{url, bytes.size()}}), Expect(renderer::Kind::kLaidOut), file.Get());
        ASSERT_TRUE(Next<renderer::LaidOut>());
    }
    // The area the renderer drew in a paint of the whole picture at the
    // top of the page.
    renderer::Rect Paint() {
        const renderer::PaintRequest paint{kWidth, kHeight, !pictureSent_, {0, 0, kWidth, kHeight}, 0, 0};
        client_.Send(renderer::EncodePaint(paint), Expect(renderer::Kind::kPainted), pictureSent_ ? -1 : picture_.Fd());
        pictureSent_ = true;
        const std::optional<renderer::Painted> painted = Next<renderer::Painted>();
        EXPECT_TRUE(painted && painted->complete);
        return painted ? painted->area : renderer::Rect{-1, -1, -1, -1};
    }
    int RedInPicture() const {
        int red = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* pixel = picture_.Pixels() + y * picture_.Stride() + x * 4;
                red += pixel[2] == 0xFF && pixel[1] == 0 && pixel[0] == 0;
            }
        return red;
    }

    const std::string page_ =
        "<html><body style='margin:0'><img src=near.png width=16 height=16><img src=gone.png width=16 height=16>"
        "<div style='height:2000px'></div><img src=far.png width=16 height=16></body></html>";
    renderer::Client client_{renderer::Settings::FromEnvironment(), [] {
                             }};
    renderer::SharedPicture picture_ = renderer::SharedPicture::Make(kWidth, kHeight);
    bool pictureSent_ = false;
};

TEST_F(RendererPaints, OnlyAPictureThatShowsInThePaintDrawsItAgain) {
    const renderer::Rect whole{0, 0, kWidth, kHeight};
    EXPECT_EQ(Paint(), whole);
    EXPECT_EQ(Paint(), renderer::Rect{}) << "nothing changed";
    Arrive("http://h/gone.png", kNotFound);
    EXPECT_EQ(Paint(), renderer::Rect{}) << "a missing picture shows as it did";
    Arrive("http://h/far.png", RedPng(16, 16));
    EXPECT_EQ(Paint(), renderer::Rect{}) << "a picture out of the painted area";
    EXPECT_EQ(RedInPicture(), 0);
    Arrive("http://h/near.png", RedPng(16, 16));
    EXPECT_EQ(Paint(), whole);
    EXPECT_EQ(RedInPicture(), 16 * 16);
}

}  // namespace
}  // namespace osl
