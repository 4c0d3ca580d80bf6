// Resource bytes handed to the renderer in shared memory rather than in
// the socket's message: the program writes each reply, as it arrives, back
// to back into one memfd, seals it and sends the descriptor with the
// resources message (which names each address and its length); the
// renderer copies each resource out and lets the file go. So a large reply
// is never copied within the program.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osl::renderer {

// A descriptor, closed when it goes.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) noexcept : fd_(fd) {}
    ~OwnedFd();
    OwnedFd(OwnedFd&& other) noexcept : fd_(other.Release()) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int Get() const noexcept { return fd_; }
    int Release() noexcept;

private:
    int fd_ = -1;
};

// A new memfd holding bytes, ready to be sealed; invalid when it could not
// be made or written.
OwnedFd WriteResourceFile(std::string_view bytes);

// Resources arrived and not handed to the renderer yet: those handed over
// as bytes are written into the batch's file as they come; those already
// written into a file of their own (on their fetch's thread) wait in
// order, each to go in a message of its own, never copied again.
class ResourceBatch {
public:
    struct Item {
        std::string url;
        std::uint64_t bytes = 0;
    };
    struct OwnFile {
        Item item;
        OwnedFd file;
    };
    // Appends a resource's bytes; false when they could not be written
    // (the batch is then as before).
    bool Add(std::string url, std::string_view bytes);
    // Queues a resource written into a file of its own.
    void AddOwnFile(std::string url, OwnedFd file, std::uint64_t bytes);
    bool empty() const noexcept { return items_.empty() && ownFiles_.empty(); }
    // The resources written into the batch's file.
    const std::vector<Item>& Items() const noexcept { return items_; }
    // Drops what the batch holds.
    void clear() noexcept;
    // The batch's file sealed against change, for the renderer; its items
    // start anew. An invalid descriptor when it could not be sealed.
    OwnedFd Seal();
    // The first resource in a file of its own, sealed, out of the queue (an
    // invalid descriptor when it could not be sealed); the queue must not
    // be empty.
    OwnFile TakeOwnFile();

private:
    OwnedFd file_;
    std::uint64_t size_ = 0;
    std::vector<Item> items_;
    std::deque<OwnFile> ownFiles_;
};

// Calls read with the first size bytes of the file, mapped read-only rather
// than copied; false (read not called) when they could not be mapped.
bool ViewResourceFile(int fd, std::uint64_t size, const std::function<void(std::string_view)>& read);

// The renderer's side: the bytes of each length, back to back from the
// file's start, where they lie in the file mapped read-only (the program
// sealed it against change), never copied; the mapping goes with the last
// holder of keeper. Nothing when the file is shorter than the lengths say
// or cannot be mapped.
struct MappedResources {
    std::shared_ptr<const void> keeper;
    std::vector<std::string_view> items;
};
std::optional<MappedResources> MapResourceFile(int fd, const std::vector<std::uint64_t>& lengths);

}  // namespace osl::renderer
