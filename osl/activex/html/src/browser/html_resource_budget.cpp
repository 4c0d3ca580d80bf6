// The page's resource budget: places and held bytes given to fetches in
// the page's order, a second fetch for a reply past its share, and the
// page's total (see html_resource_budget_internal.h).
#include <algorithm>
#include <utility>

#include "browser/html_resource_budget_internal.h"
#include "osl/activex/image_decoder.h"
#include "osl/kernel/number_setting.h"

namespace osl::html_detail {

ResourceLimits ResourceLimits::FromEnvironment() {
    ResourceLimits limits;
    limits.heldBytes = PositiveNumberSetting("ZE_HTML_RESOURCE_HELD_BYTES").value_or(limits.heldBytes);
    limits.pageBytes = PositiveNumberSetting("ZE_HTML_PAGE_RESOURCE_BYTES").value_or(limits.pageBytes);
    const std::uint64_t atOnce = PositiveNumberSetting("ZE_HTML_FETCHES_AT_ONCE").value_or(limits.fetchesAtOnce);
    // The minimum is taken in 64 bits before narrowing, so a huge setting becomes 64 instead of
    // wrapping.
    limits.fetchesAtOnce = static_cast<std::size_t>(std::min<std::uint64_t>(atOnce, 64));
    const std::uint64_t fileCap = DefaultImageLimits().maxFileBytes;
    // A file limit of zero sets no limit of its own here; the held bytes bound a resource then.
    limits.resourceBytes = fileCap > 0 ? fileCap : limits.heldBytes;
    return limits;
}

// Running fetches outlive the page: they keep their entries, places and reserved bytes, as taken_
// and reserved_ are not reset, until Arrived or Failed ends them. Arrived bodies are dropped
// first, so that their places and bytes are given back before their entries go.
void ResourceBudget::StartPage(ResourceLimits limits) {
    limits_ = limits;
    DropArrived();
    std::erase_if(entries_, [](const auto& item) { return item.second.stage != Stage::kFetching; });
    for (auto& [url, entry] : entries_)
        entry.ofThisPage = false;
    queue_.clear();
    retries_.clear();
    leftOut_.clear();
    wanted_ = 0;
    fetched_ = 0;
}

// True only for the first wish for an address on a page. A running fetch taken over from the last
// page is not queued again.
bool ResourceBudget::Want(const std::string& url) {
    const auto [found, added] = entries_.try_emplace(url);
    if (!added) {
        // A fetch of the last page for the same address serves this one.
        if (found->second.ofThisPage)
            return false;
        found->second.ofThisPage = true;
    } else {
        queue_.push_back(url);
    }
    ++wanted_;
    return true;
}

bool ResourceBudget::Named(const std::string& url) const {
    const auto found = entries_.find(url);
    return found != entries_.end() && found->second.ofThisPage;
}

// fetched_ may pass the limit, since Failed also counts what was read of an oversized reply; the
// minimum keeps the unsigned difference from wrapping. 120 bytes fetched of 100 leave 0.
std::uint64_t ResourceBudget::PageLeft() const noexcept {
    return limits_.pageBytes - std::min(fetched_, limits_.pageBytes);
}

// What is left less what running fetches may still take, those of an earlier page among them.
std::uint64_t ResourceBudget::PageFree() const noexcept {
    return PageLeft() - std::min(reserved_, PageLeft());
}

std::uint64_t ResourceBudget::HeldFree() const noexcept {
    return limits_.heldBytes - std::min(Held(), limits_.heldBytes);
}

std::uint64_t ResourceBudget::Whole() const noexcept {
    return std::min(limits_.resourceBytes, limits_.heldBytes);
}

// With 1000 held bytes and 8 fetches at once the share is 125, or 100 where Whole() is 100. At
// least 1, as Next reads a cap of 0 as no room.
std::uint64_t ResourceBudget::Share() const noexcept {
    return std::max<std::uint64_t>(1, std::min<std::uint64_t>(Whole(), limits_.heldBytes / limits_.fetchesAtOnce));
}

// Nothing means that no fetch can start now, though some may be waiting. First fetches go before
// second ones, and a front entry that does not fit holds back those behind it, which keeps the
// page's order.
std::optional<ResourceBudget::Fetch> ResourceBudget::Next() {
    LeaveOutWhatCannotFit();
    if (taken_ >= limits_.fetchesAtOnce)
        return std::nullopt;
    if (!queue_.empty()) {
        const std::uint64_t cap = std::min(Share(), PageFree());
        if (cap == 0 || HeldFree() < cap)
            return std::nullopt;
        return Start(queue_, cap);
    }
    if (!retries_.empty()) {
        // A second fetch waits until it can have all it may still take.
        const std::uint64_t cap = std::min(Whole(), PageLeft());
        // The cap counts bytes reserved by others too, so it waits for them: with Whole() 100, 80
        // left and 30 reserved the cap is 80, but only 50 are free.
        if (PageFree() < cap || HeldFree() < cap)
            return std::nullopt;
        return Start(retries_, cap);
    }
    return std::nullopt;
}

// `from` must not be empty. The place and the bytes taken here are given back by EndFetch.
std::optional<ResourceBudget::Fetch> ResourceBudget::Start(std::deque<std::string>& from, std::uint64_t cap) {
    std::string url = std::move(from.front());
    from.pop_front();
    Entry& entry = entries_[url];
    entry.stage = Stage::kFetching;
    entry.cap = cap;
    reserved_ += cap;
    ++taken_;
    return Fetch{std::move(url), cap};
}

// Only for an entry in kFetching, with the cap it was started with, or reserved_ and taken_ go out
// of balance. kDone is the default that callers may replace.
void ResourceBudget::EndFetch(Entry& entry) {
    reserved_ -= entry.cap;
    --taken_;
    entry.stage = Stage::kDone;
}

bool ResourceBudget::Arrived(const std::string& url, std::uint64_t bytes) {
    const auto found = entries_.find(url);
    if (found == entries_.end())
        return false;
    Entry& entry = found->second;
    // A reply after its fetch was given up is taken only where the budget
    // has room for it now.
    if (entry.stage == Stage::kDone && entry.ofThisPage && !entry.arrivedOnce && taken_ < limits_.fetchesAtOnce &&
        bytes <= HeldFree() && bytes <= PageFree()) {
        // Books the late reply as if it were a running fetch, so that EndFetch below has a place
        // and bytes to give back.
        ++taken_;
        entry.cap = bytes;
        entry.stage = Stage::kFetching;
        reserved_ += bytes;
    }
    if (entry.stage != Stage::kFetching)
        return false;
    if (!entry.ofThisPage) {
        EndFetch(entry);
        // Erased, so that a later Want for the address queues a new fetch.
        entries_.erase(found);
        return false;
    }
    if (bytes > entry.cap) {
        Failed(url, true, bytes);
        return false;
    }
    EndFetch(entry);
    // The place EndFetch gave back is taken again: an arrived body occupies one until HandedOver.
    ++taken_;
    entry.arrivedOnce = true;
    entry.stage = Stage::kArrived;
    entry.bytes = bytes;
    arrived_ += bytes;
    // HandedOver lowers arrived_ again, while fetched_ only grows until the next page.
    fetched_ += bytes;
    return true;
}

void ResourceBudget::Failed(const std::string& url, bool overCap, std::uint64_t bytesRead) {
    const auto found = entries_.find(url);
    if (found == entries_.end() || found->second.stage != Stage::kFetching)
        return;
    Entry& entry = found->second;
    EndFetch(entry);
    // Counted before the test below, so that PageLeft already lacks the bytes spent on this try.
    if (entry.ofThisPage)
        fetched_ += bytesRead;
    if (!entry.ofThisPage) {
        entries_.erase(found);
    } else if (overCap && !entry.retried && entry.cap < std::min(Whole(), PageLeft())) {
        // One second try, and only where it can have more than the first: after a cap of 25, with
        // Whole() 100 and 80 left, it may have 80.
        entry.retried = true;
        entry.stage = Stage::kQueued;
        retries_.push_back(url);
    } else if (overCap) {
        LeaveOut(url, entry,
                 entry.cap >= Whole()
                     ? "its reply passes the " + std::to_string(Whole()) + " bytes one resource may have"
                     : "its reply passes the " + std::to_string(entry.cap) + " bytes the page could still fetch");
    }
}

void ResourceBudget::HandedOver(const std::string& url) {
    const auto found = entries_.find(url);
    // Any other stage holds no body, so a repeated call changes nothing.
    if (found == entries_.end() || found->second.stage != Stage::kArrived)
        return;
    arrived_ -= found->second.bytes;
    found->second.bytes = 0;
    found->second.stage = Stage::kDone;
    --taken_;
}

void ResourceBudget::DropArrived() {
    for (auto& [url, entry] : entries_)
        if (entry.stage == Stage::kArrived)
            HandedOver(url);
}

void ResourceBudget::LeaveOutWhatCannotFit() {
    const std::uint64_t left = PageLeft();
    const std::string spent = "the page's resources reached " + std::to_string(limits_.pageBytes) + " bytes";
    if (left == 0) {
        // Without this, Next would keep waiting for bytes that this page can no longer get.
        for (std::deque<std::string>* waiting : {&queue_, &retries_}) {
            for (const std::string& url : *waiting)
                LeaveOut(url, entries_[url], spent);
            waiting->clear();
        }
        return;
    }
    // A second fetch that could have no more than its first is not made.
    std::erase_if(retries_, [&](const std::string& url) {
        Entry& entry = entries_[url];
        // Other replies may have used up the page since the retry was queued: with a first cap of
        // 25 and 20 left it is left out.
        if (std::min(Whole(), left) > entry.cap)
            return false;
        LeaveOut(url, entry, "its reply passes the " + std::to_string(left) + " bytes the page may still fetch");
        return true;
    });
}

// Does not take the address out of its queue; the callers do.
void ResourceBudget::LeaveOut(const std::string& url, Entry& entry, std::string why) {
    entry.stage = Stage::kDone;
    leftOut_.push_back({url, std::move(why)});
}

std::vector<ResourceBudget::LeftOut> ResourceBudget::TakeLeftOut() {
    // Empties the list, so each address left out is told once.
    return std::exchange(leftOut_, {});
}

}  // namespace osl::html_detail
