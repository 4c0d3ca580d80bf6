// A page's processor time is bounded as a whole: a renderer that spends a
// while on every repaint, each well within the paint's deadline, and
// answers each as unfinished (so that it is asked again) fails the page
// once the page's budget is spent, and is ended; a page within its budget
// goes on, and the next page counts afresh.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/renderer_protocol_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client_waits.h"

namespace osl::renderer {
namespace {

constexpr int kPaintMs = 100;
constexpr int kPaintDeadlineMs = 2000;

struct PageRun {
    int paintsAnswered = 0;
    std::optional<std::string> failure;
};

// Loads a page, then repaints it until it fails or `paints` were answered.
PageRun PaintUntilFailure(Client& client, int paints) {
    PageRun run;
    const Client::Expect layOut{Kind::kLaidOut, 0, 0, 600000, 600000, "lay the page out"};
    client.Send(EncodeLoad(100, "http://h/", "<p>page</p>"), layOut);
    for (int i = 0; i <= paints; ++i) {
        const std::optional<Event> event = NextEvent(client);
        if (!event || std::holds_alternative<Failure>(*event)) {
            run.failure = event ? std::get<Failure>(*event).reason : "no answer";
            return run;
        }
        if (i == paints)
            break;
        if (i > 0)
            ++run.paintsAnswered;
        const PaintRequest paint{100, 100, false, {0, 0, 100, 100}, 0, 0};
        client.Send(EncodePaint(paint), {Kind::kPainted, 100, 100, kPaintDeadlineMs, 600000, "paint"});
    }
    return run;
}

// A renderer that spends kPaintMs on each repaint, under a page budget of
// ten of them.
class RendererPageBudget : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(client.Start(&reason)) << reason;
    }

    ScopedSetting program{"ZE_HTML_RENDERER", ZE_RENDERER_STUB};
    ScopedSetting mode{"ZE_HTML_RENDERER_STUB_MODE", "slowpaint"};
    ScopedSetting paintMs{"ZE_HTML_RENDERER_STUB_PAINT_MS", std::to_string(kPaintMs)};
    ScopedSetting budget{"ZE_HTML_PAGE_BUDGET_MS", std::to_string(10 * kPaintMs)};
    Client client{Settings::FromEnvironment(), [] {
                  }};
};

TEST_F(RendererPageBudget, APageThatRepaintsPastItsBudgetFails) {
    const PageRun run = PaintUntilFailure(client, 40);
    ASSERT_TRUE(run.failure) << "the page went on for " << run.paintsAnswered << " repaints";
    EXPECT_NE(run.failure->find("on the page"), std::string::npos) << *run.failure;
    // Each repaint spends a tenth of the budget: it is spent after ten.
    EXPECT_GE(run.paintsAnswered, 8);
    EXPECT_LE(run.paintsAnswered, 11);
    EXPECT_EQ(client.Pid(), -1) << "the renderer was not ended";
}

TEST_F(RendererPageBudget, EachPageCountsAfresh) {
    for (int page = 0; page < 3; ++page) {
        const PageRun run = PaintUntilFailure(client, 5);
        EXPECT_FALSE(run.failure) << "page " << page << ": " << *run.failure;
    }
}

TEST(RendererPageBudgetSetting, TheBudgetIsASetting) {
    EXPECT_EQ(Settings::FromEnvironment().pageBudgetMs, 20000);
    ScopedSetting budget("ZE_HTML_PAGE_BUDGET_MS", "1500");
    EXPECT_EQ(Settings::FromEnvironment().pageBudgetMs, 1500);
}

}  // namespace
}  // namespace osl::renderer
