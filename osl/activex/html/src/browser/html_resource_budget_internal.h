// What a page's resources (style sheets, pictures) may cost the program:
// the bytes it holds at any moment, counted as the reply caps of the
// fetches out plus the bytes arrived and not yet handed to the renderer;
// how many it fetches at once (a fetch keeps its place until the renderer
// has its bytes, so no fetch starts while the renderer's queue is full);
// and the bytes one page may fetch in all: the bytes read, of replies
// taken and of those that failed or passed their caps alike.
//
// A fetch first gets a share of the held bytes (the held bytes over the
// fetches at once), so that small resources come together. A reply that
// passes its share is fetched once more, on its own turn, with the most
// one resource may have; past that, or past what the page may still
// fetch, the resource is left out and shows as missing.
//
// Fetches still out when another page starts keep counting until they
// end: their bytes are dropped, but were held until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace osl::html_detail {

struct ResourceLimits {
    std::uint64_t heldBytes = 64ull << 20;      // ZE_HTML_RESOURCE_HELD_BYTES
    std::uint64_t pageBytes = 256ull << 20;     // ZE_HTML_PAGE_RESOURCE_BYTES
    std::uint64_t resourceBytes = 64ull << 20;  // one resource's most: the picture file cap
    std::size_t fetchesAtOnce = 4;              // ZE_HTML_FETCHES_AT_ONCE
    static ResourceLimits FromEnvironment();
};

class ResourceBudget {
public:
    explicit ResourceBudget(ResourceLimits limits) : limits_(limits) {}

    const ResourceLimits& Limits() const noexcept { return limits_; }
    // Another page starts, within limits: what the last one wanted or held
    // goes; its fetches still out keep their caps until they end.
    void StartPage(ResourceLimits limits);

    // A resource the page names joins the queue; false when the page named
    // it already.
    bool Want(const std::string& url);
    // Resources the page named.
    std::size_t Wanted() const noexcept { return wanted_; }
    // Whether the page named url already.
    bool Named(const std::string& url) const;

    struct Fetch {
        std::string url;
        std::uint64_t cap = 0;  // the most bytes its reply may have
    };
    // The next fetch that may start now, its cap counted as held; nothing
    // while the places or the held bytes are taken, or nothing waits.
    std::optional<Fetch> Next();
    // A reply arrived: true when a fetch of the page asked for it and it is
    // within its cap, or its fetch was given up and the budget has room for
    // it now; its bytes are then held until handed over.
    bool Arrived(const std::string& url, std::uint64_t bytes);
    // A fetch ended without a reply; overCap: its reply passed its cap.
    // The bytes it read count toward the page's total all the same.
    void Failed(const std::string& url, bool overCap, std::uint64_t bytesRead);
    // The renderer has the resource's bytes.
    void HandedOver(const std::string& url);
    // Every arrived resource's bytes are dropped (the renderer is gone).
    void DropArrived();

    struct LeftOut {
        std::string url;
        std::string why;
    };
    // The resources left out since the last call, and why.
    std::vector<LeftOut> TakeLeftOut();

    // Caps of the fetches out and bytes arrived and not handed over.
    std::uint64_t Held() const noexcept { return reserved_ + arrived_; }
    // Bytes the page's fetches read so far.
    std::uint64_t Fetched() const noexcept { return fetched_; }
    // Fetches out and resources arrived and not handed over.
    std::size_t Taken() const noexcept { return taken_; }
    // Resources waiting for their fetch.
    bool Waiting() const noexcept { return !queue_.empty() || !retries_.empty(); }

private:
    enum class Stage { kQueued, kFetching, kArrived, kDone };
    struct Entry {
        Stage stage = Stage::kQueued;
        std::uint64_t cap = 0;    // while fetching: its cap; after, the last cap given
        std::uint64_t bytes = 0;  // while arrived
        bool retried = false;
        bool arrivedOnce = false;
        bool ofThisPage = true;
    };

    // The page's bytes not fetched yet, and of those not promised to a
    // fetch out.
    std::uint64_t PageLeft() const noexcept;
    std::uint64_t PageFree() const noexcept;
    std::uint64_t HeldFree() const noexcept;
    std::uint64_t Share() const noexcept;
    std::uint64_t Whole() const noexcept;
    std::optional<Fetch> Start(std::deque<std::string>& from, std::uint64_t cap);
    // Leaves out the queued resources that can no longer fit.
    void LeaveOutWhatCannotFit();
    void LeaveOut(const std::string& url, Entry& entry, std::string why);
    // The fetch of an entry ended; its place and cap are free.
    void EndFetch(Entry& entry);

    ResourceLimits limits_;
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;    // first fetches, in the page's order
    std::deque<std::string> retries_;  // replies that passed their share
    std::vector<LeftOut> leftOut_;
    std::size_t wanted_ = 0;
    std::size_t taken_ = 0;
    std::uint64_t reserved_ = 0;
    std::uint64_t arrived_ = 0;
    std::uint64_t fetched_ = 0;
};

}  // namespace osl::html_detail
