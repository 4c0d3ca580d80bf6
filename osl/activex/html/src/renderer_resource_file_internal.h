// Resource bytes handed to the renderer in shared memory rather than in
// the socket's message: the program writes a batch's bytes back to back
// into a sealed memfd, freeing each reply as it is written, and sends the
// descriptor with the resources message (which names each address and its
// length); the renderer copies each resource out and lets the file go. So
// a large reply is never copied within the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// New sealed shared memory holding the bytes back to back; each string is
// emptied (its memory freed) once written. An invalid descriptor when it
// cannot be made.
OwnedFd WriteResourceFile(std::vector<std::string>& bytes);

// The renderer's side: the bytes of each length, back to back from the
// file's start; nothing when the file is shorter than the lengths say or
// cannot be read.
std::optional<std::vector<std::string>> ReadResourceFile(int fd, const std::vector<std::uint64_t>& lengths);

}  // namespace osl::renderer
