// The page's resource budget: whatever the server sends and in whatever
// order the replies come, the caps of the fetches out and the bytes not yet
// handed over stay within the held bytes, no more fetches are out or
// waiting than allowed, the page fetches no more than its total, and the
// resources that fit arrive while the others are left out with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "browser/html_resource_budget_internal.h"

namespace osl::html_detail {
namespace {

constexpr std::uint64_t kMiB = 1ull << 20;

struct Outcome {
    std::set<std::string> arrived;
    std::map<std::string, std::string> leftOut;  // address, why
};

// A server of the given reply sizes answering like a transport (a reply
// past its cap fails), first or last fetch first, and the renderer taking
// each reply at once or only when nothing else can move. Every step is
// checked against the limits from the outside: the caps given and the
// bytes arrived, not the budget's own counts.
Outcome Serve(const ResourceLimits& limits, const std::vector<std::uint64_t>& sizes, bool lastFirst,
              bool handOverLate) {
    ResourceBudget budget(limits);
    budget.StartPage(limits);
    std::map<std::string, std::uint64_t> sizeOf;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string url = "http://h/r" + std::to_string(i);
        sizeOf[url] = sizes[i];
        EXPECT_TRUE(budget.Want(url));
        EXPECT_FALSE(budget.Want(url)) << "named once";
    }
    std::vector<ResourceBudget::Fetch> out;
    std::vector<std::string> held;
    Outcome outcome;
    std::uint64_t fetched = 0;
    for (int step = 0; step < 10000; ++step) {
        while (std::optional<ResourceBudget::Fetch> next = budget.Next()) {
            EXPECT_LE(next->cap, std::min(limits.resourceBytes, limits.heldBytes));
            out.push_back(*next);
        }
        std::uint64_t holding = 0;
        for (const ResourceBudget::Fetch& fetch : out)
            holding += fetch.cap;
        for (const std::string& url : held)
            holding += sizeOf[url];
        EXPECT_LE(holding, limits.heldBytes) << "step " << step;
        EXPECT_LE(out.size() + held.size(), limits.fetchesAtOnce) << "step " << step;
        if (!held.empty() && (!handOverLate || out.empty())) {
            budget.HandedOver(held.front());
            held.erase(held.begin());
            continue;
        }
        if (out.empty())
            break;
        const auto pick = lastFirst ? out.end() - 1 : out.begin();
        const ResourceBudget::Fetch fetch = *pick;
        out.erase(pick);
        const std::uint64_t size = sizeOf[fetch.url];
        if (size > fetch.cap) {
            budget.Failed(fetch.url, true, 0);
            continue;
        }
        EXPECT_TRUE(budget.Arrived(fetch.url, size));
        EXPECT_TRUE(outcome.arrived.insert(fetch.url).second) << fetch.url << " arrived twice";
        held.push_back(fetch.url);
        fetched += size;
    }
    EXPECT_LE(fetched, limits.pageBytes);
    EXPECT_FALSE(budget.Waiting());
    EXPECT_EQ(budget.Held(), 0u);
    for (const ResourceBudget::LeftOut& left : budget.TakeLeftOut())
        outcome.leftOut[left.url] = left.why;
    return outcome;
}

std::set<std::string> Urls(std::initializer_list<int> indexes) {
    std::set<std::string> urls;
    for (const int i : indexes)
        urls.insert("http://h/r" + std::to_string(i));
    return urls;
}

TEST(ResourceBudget, RepliesOfAnySizeStayWithinTheLimitsAndThoseThatFitArrive) {
    const ResourceLimits standard{};
    const ResourceLimits small{8000, 100000, 8000, 2};
    const ResourceLimits tight{8000, 10000, 8000, 2};
    struct Case {
        const char* what;
        ResourceLimits limits;
        std::vector<std::uint64_t> sizes;
        std::set<std::string> arrive;
        const char* whyLeftOut;  // of every resource left out
    } cases[] = {
        {"256 replies of 60 MB", standard, std::vector<std::uint64_t>(256, 60'000'000), Urls({0, 1, 2, 3}),
         "bytes the page"},
        {"past a share, once more with a whole cap",
         small,
         {1000, 5000, 200, 9000, 3000},
         Urls({0, 1, 2, 4}),
         "8000 bytes one resource may have"},
        {"the page's total reached", tight, {5000, 5000, 5000, 5000}, Urls({0, 1}), "reached 10000 bytes"},
        {"small ones within the total", tight, {3000, 3000, 3000, 3000}, Urls({0, 1, 2}), "bytes the page"},
        {"empty replies", small, {0, 0, 0, 0, 0}, Urls({0, 1, 2, 3, 4}), ""},
    };
    for (const Case& c : cases) {
        for (const bool lastFirst : {false, true}) {
            for (const bool handOverLate : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (lastFirst ? ", last first" : ", first first") +
                             (handOverLate ? ", taken late" : ", taken at once"));
                const Outcome outcome = Serve(c.limits, c.sizes, lastFirst, handOverLate);
                if (!lastFirst)
                    EXPECT_EQ(outcome.arrived, c.arrive);
                EXPECT_EQ(outcome.arrived.size(), c.arrive.size());
                EXPECT_EQ(outcome.arrived.size() + outcome.leftOut.size(), c.sizes.size())
                    << "each either arrives or is left out";
                for (const auto& [url, why] : outcome.leftOut)
                    EXPECT_NE(why.find(c.whyLeftOut), std::string::npos) << url << ": " << why;
            }
        }
    }
}

TEST(ResourceBudget, ARepliesPastItsCapOrNotAskedForIsRefused) {
    const ResourceLimits limits{8000, 100000, 8000, 2};
    ResourceBudget budget(limits);
    EXPECT_FALSE(budget.Arrived("http://h/never", 10)) << "not asked for";
    ASSERT_TRUE(budget.Want("http://h/a"));
    EXPECT_FALSE(budget.Arrived("http://h/a", 10)) << "asked for, not fetched yet";
    const std::optional<ResourceBudget::Fetch> fetch = budget.Next();
    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->cap, 4000u);
    EXPECT_FALSE(budget.Arrived("http://h/a", 4001)) << "a site that ignored the cap";
    EXPECT_EQ(budget.Held(), 0u);
    EXPECT_EQ(budget.Fetched(), 4001u) << "refused, but read all the same";
    const std::optional<ResourceBudget::Fetch> again = budget.Next();
    ASSERT_TRUE(again) << "once more, with the whole cap";
    EXPECT_EQ(again->cap, 8000u);
    EXPECT_TRUE(budget.Arrived("http://h/a", 4001));
    EXPECT_FALSE(budget.Arrived("http://h/a", 4001)) << "a second reply";
    EXPECT_EQ(budget.Held(), 4001u);
}

// Fetches of the last page go on after another page starts: their caps
// still count until they end, and their bytes are dropped unless the new
// page names the same address.
TEST(ResourceBudget, FetchesOfTheLastPageCountUntilTheyEnd) {
    const ResourceLimits limits{8000, 100000, 8000, 2};
    ResourceBudget budget(limits);
    for (const char* url : {"http://h/a", "http://h/b"}) {
        ASSERT_TRUE(budget.Want(url));
        ASSERT_TRUE(budget.Next());
    }
    budget.StartPage(limits);
    EXPECT_EQ(budget.Held(), 8000u);
    ASSERT_TRUE(budget.Want("http://h/c"));
    ASSERT_TRUE(budget.Want("http://h/b")) << "named again by the new page";
    EXPECT_FALSE(budget.Next()) << "the last page's fetches hold the bytes";
    EXPECT_FALSE(budget.Arrived("http://h/a", 100)) << "dropped";
    const std::optional<ResourceBudget::Fetch> c = budget.Next();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->url, "http://h/c");
    EXPECT_TRUE(budget.Arrived("http://h/b", 100)) << "the fetch out serves the new page";
    EXPECT_EQ(budget.Held(), 4100u);
    budget.Failed("http://h/c", false, 0);
    budget.DropArrived();
    EXPECT_EQ(budget.Held(), 0u);
    EXPECT_EQ(budget.Taken(), 0u);
    EXPECT_FALSE(budget.Waiting());
    EXPECT_TRUE(budget.TakeLeftOut().empty()) << "a plain failure is the site's to report";
}

// A fetch that fails after reading (a reply cut off, too slow, or past its
// cap without a length) has spent its bytes all the same: the page's fetches
// read no more than its total, and what no longer fits is left out.
TEST(ResourceBudget, BytesReadByFailedFetchesCountTowardThePageTotal) {
    const ResourceLimits limits{8000, 10000, 8000, 2};
    for (const bool overCap : {false, true}) {
        SCOPED_TRACE(overCap ? "past its cap" : "cut off");
        ResourceBudget budget(limits);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(budget.Want("http://h/r" + std::to_string(i)));
        std::uint64_t read = 0;
        while (std::optional<ResourceBudget::Fetch> next = budget.Next()) {
            read += next->cap;
            budget.Failed(next->url, overCap, next->cap);
        }
        EXPECT_LE(read, limits.pageBytes);
        EXPECT_EQ(budget.Fetched(), read);
        EXPECT_FALSE(budget.Waiting());
        EXPECT_EQ(budget.Taken(), 0u);
    }
}

// A site may hand over a reply whose fetch it reported failed: it is taken
// only within the room the budget has at that moment, and once.
TEST(ResourceBudget, AReplyAfterItsFetchFailedIsTakenOnlyWithinTheRoomLeft) {
    const ResourceLimits limits{8000, 100000, 8000, 2};
    ResourceBudget budget(limits);
    for (const char* url : {"http://h/a", "http://h/b"}) {
        ASSERT_TRUE(budget.Want(url));
        ASSERT_TRUE(budget.Next());
        budget.Failed(url, false, 0);
    }
    EXPECT_FALSE(budget.Arrived("http://h/a", 8001)) << "more than is held at once";
    EXPECT_TRUE(budget.Arrived("http://h/a", 7000));
    EXPECT_FALSE(budget.Arrived("http://h/a", 10)) << "once";
    EXPECT_FALSE(budget.Arrived("http://h/b", 1001)) << "past the room left";
    EXPECT_TRUE(budget.Arrived("http://h/b", 1000));
    EXPECT_EQ(budget.Held(), 8000u);
    EXPECT_EQ(budget.Taken(), 2u);
}

}  // namespace
}  // namespace osl::html_detail
