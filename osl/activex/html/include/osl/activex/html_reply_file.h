// A resource's reply in shared memory, written on the thread that received
// it (a fetch's own thread) so that the window's thread hands it to the
// renderer as it is, without copying it (HtmlBrowser::DeliverFile).
#pragma once

#include <cstdint>
#include <string_view>

namespace osl {

class HtmlReplyFile {
public:
    HtmlReplyFile() = default;
    ~HtmlReplyFile();
    HtmlReplyFile(HtmlReplyFile&& other) noexcept;
    HtmlReplyFile& operator=(HtmlReplyFile&& other) noexcept;
    HtmlReplyFile(const HtmlReplyFile&) = delete;
    HtmlReplyFile& operator=(const HtmlReplyFile&) = delete;

    // The bytes in a file of their own; an empty file (Valid false) when it
    // could not be made or written.
    static HtmlReplyFile Write(std::string_view bytes);

    bool Valid() const noexcept { return fd_ >= 0; }
    std::uint64_t Size() const noexcept { return size_; }
    // The descriptor, still owned by the file.
    int Descriptor() const noexcept { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int Release() noexcept;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace osl
