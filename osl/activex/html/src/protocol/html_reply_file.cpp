// A resource's reply written into shared memory (see html_reply_file.h).
#include <utility>

#include "osl/activex/html_reply_file.h"
#include "protocol/renderer_resource_file_internal.h"

namespace osl {

HtmlReplyFile::~HtmlReplyFile() {
    const renderer::OwnedFd closed(fd_);
}

HtmlReplyFile::HtmlReplyFile(HtmlReplyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

HtmlReplyFile& HtmlReplyFile::operator=(HtmlReplyFile&& other) noexcept {
    // Without this check a self-assignment would hand fd_ to the local owner and then keep the
    // same number.
    if (this != &other) {
        const renderer::OwnedFd closed(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

HtmlReplyFile HtmlReplyFile::Write(std::string_view bytes) {
    HtmlReplyFile written;
    written.fd_ = renderer::WriteResourceFile(bytes).Release();
    // A failed write leaves a negative descriptor and a size of 0.
    written.size_ = written.fd_ >= 0 ? bytes.size() : 0;
    return written;
}

// The caller owns the descriptor from here on; this object is left with -1 and size 0.
int HtmlReplyFile::Release() noexcept {
    size_ = 0;
    return std::exchange(fd_, -1);
}

}  // namespace osl
