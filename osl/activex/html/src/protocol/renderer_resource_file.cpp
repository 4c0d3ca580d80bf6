// Resource bytes in a sealed memfd between the program and its renderer.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "protocol/renderer_resource_file_internal.h"

namespace osl::renderer {

OwnedFd::~OwnedFd() {
    if (fd_ >= 0)
        close(fd_);
}

// The descriptor held so far is closed first. Without the self test, assigning an object to itself
// would close its descriptor and then keep the stale number.
OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

// The caller must close what it gets; the -1 left behind keeps the destructor from closing it too.
int OwnedFd::Release() noexcept {
    return std::exchange(fd_, -1);
}

namespace {

// One write may take fewer bytes than asked, so it goes on from where the last stopped. On failure
// part of the bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

OwnedFd NewResourceFile() {
    // Without MFD_ALLOW_SEALING the later F_ADD_SEALS would be refused.
    return OwnedFd(memfd_create("ze_html_resources", MFD_CLOEXEC | MFD_ALLOW_SEALING));
}

// Fixes both size and contents; F_SEAL_SEAL then bars any further change to the seals.
bool SealAgainstChange(const OwnedFd& file) {
    return file.Get() >= 0 &&
           fcntl(file.Get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
}

}  // namespace

OwnedFd WriteResourceFile(std::string_view bytes) {
    OwnedFd file = NewResourceFile();
    if (file.Get() < 0 || !WriteAll(file.Get(), bytes))
        return {};
    return file;
}

void ResourceBatch::AddOwnFile(std::string url, OwnedFd file, std::uint64_t bytes) {
    ownFiles_.push_back({{std::move(url), bytes}, std::move(file)});
}

ResourceBatch::OwnFile ResourceBatch::TakeOwnFile() {
    OwnFile own = std::move(ownFiles_.front());
    ownFiles_.pop_front();
    // On failure the item keeps its address and length, so the caller can still tell which
    // resource was lost.
    if (!SealAgainstChange(own.file))
        own.file = OwnedFd();
    return own;
}

bool ResourceBatch::Add(std::string url, std::string_view bytes) {
    if (file_.Get() < 0) {
        file_ = NewResourceFile();
        if (file_.Get() < 0)
            return false;
    }
    // ftruncate does not move the file offset, hence the lseek: without it the next write would
    // leave a gap of zeros. If either fails, clear also drops the queued files.
    if (!WriteAll(file_.Get(), bytes)) {
        // Back to what the items name, so that a later batch stays whole.
        if (ftruncate(file_.Get(), static_cast<off_t>(size_)) != 0 ||
            lseek(file_.Get(), static_cast<off_t>(size_), SEEK_SET) < 0)
            clear();
        return false;
    }
    // Counted only once all is written. Adding 100 and then 50 bytes makes size_ 150, with the
    // second resource starting at 100.
    size_ += bytes.size();
    items_.push_back({std::move(url), bytes.size()});
    return true;
}

void ResourceBatch::clear() noexcept {
    file_ = OwnedFd();
    size_ = 0;
    items_.clear();
    ownFiles_.clear();
}

// Empties the item list too, so Items() must be read before this call. Queued files of their own
// stay.
OwnedFd ResourceBatch::Seal() {
    OwnedFd file = std::move(file_);
    size_ = 0;
    items_.clear();
    if (file.Get() >= 0 && !SealAgainstChange(file))
        return {};
    return file;
}

namespace {

// The first size bytes of fd mapped read-only, unmapped with the last
// holder; a size of 0 maps nothing. Nothing when the file is shorter or
// cannot be mapped.
std::optional<std::shared_ptr<const char>> MapReadOnly(int fd, std::uint64_t size) {
    // The size is checked first because touching mapped pages past the file's end raises SIGBUS.
    struct stat status {};
    if (fd < 0 || size > SIZE_MAX || fstat(fd, &status) != 0 || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) < size)
        return std::nullopt;
    // mmap refuses a length of 0, so a single character stands in to give a pointer that is not
    // null.
    if (size == 0)
        return std::make_shared<const char>('\0');
    void* at = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED)
        return std::nullopt;
    return std::shared_ptr<const char>(static_cast<const char*>(at),
                                       [size](const char* gone) { munmap(const_cast<char*>(gone), size); });
}

}  // namespace

bool ViewResourceFile(int fd, std::uint64_t size, const std::function<void(std::string_view)>& read) {
    const std::optional<std::shared_ptr<const char>> mapped = MapReadOnly(fd, size);
    if (!mapped)
        return false;
    // The mapping goes when this function returns, so read must not keep the view.
    read(std::string_view(mapped->get(), size));
    return true;
}

std::optional<MappedResources> MapResourceFile(int fd, const std::vector<std::uint64_t>& lengths) {
    std::uint64_t total = 0;
    for (const std::uint64_t length : lengths) {
        if (length > SIZE_MAX - total)
            return std::nullopt;
        total += length;
    }
    std::optional<std::shared_ptr<const char>> mapped = MapReadOnly(fd, total);
    if (!mapped)
        return std::nullopt;
    // Taken before the keeper is moved out below. Lengths 100, 0 and 50 give views at 0, 100 and
    // 100.
    std::string_view bytes(mapped->get(), total);
    MappedResources out{std::move(*mapped), {}};
    out.items.reserve(lengths.size());
    for (const std::uint64_t length : lengths) {
        out.items.push_back(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return out;
}

}  // namespace osl::renderer
