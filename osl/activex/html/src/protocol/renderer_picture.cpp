// Shared picture memory: a sealed memfd mapped on both sides.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "protocol/renderer_picture_internal.h"
#include "protocol/renderer_protocol_internal.h"

namespace osl::renderer {

namespace {

bool SizeAcceptable(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

}  // namespace

SharedPicture::~SharedPicture() {
    Release();
}

// The assignment calls Release on this new object first, so its members must start out empty.
SharedPicture::SharedPicture(SharedPicture&& other) noexcept {
    *this = std::move(other);
}

SharedPicture& SharedPicture::operator=(SharedPicture&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
        bytes_ = std::exchange(other.bytes_, 0);
        pixels_ = std::exchange(other.pixels_, nullptr);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

void SharedPicture::Release() noexcept {
    // The surface draws into the mapped pixels, so it goes before the mapping does. The resets
    // below make a second call do nothing.
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
    if (pixels_ != nullptr)
        munmap(pixels_, bytes_);
    if (fd_ >= 0)
        close(fd_);
    surface_ = nullptr;
    pixels_ = nullptr;
    fd_ = -1;
}

SharedPicture SharedPicture::Adopt(int fd, int width, int height) {
    SharedPicture picture;
    // Ownership is taken before any check: every failed return below destroys picture, which
    // closes fd, so the caller must not close it.
    picture.fd_ = fd;
    if (fd < 0 || !SizeAcceptable(width, height))
        return {};
    picture.width_ = width;
    picture.height_ = height;
    picture.stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // RGB24 takes four bytes a pixel: 100 x 50 has a stride of 400 and needs 20,000 bytes.
    picture.bytes_ = static_cast<std::size_t>(picture.stride_) * static_cast<std::size_t>(height);
    struct stat status {};
    // Touching mapped pages past the end of a file raises SIGBUS, so a file that is too short is
    // refused. A longer one is accepted.
    if (fstat(fd, &status) != 0 || status.st_size < 0 || static_cast<std::size_t>(status.st_size) < picture.bytes_)
        return {};
    void* mapped = mmap(nullptr, picture.bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return {};
    picture.pixels_ = static_cast<std::uint8_t*>(mapped);
    picture.surface_ =
        cairo_image_surface_create_for_data(picture.pixels_, CAIRO_FORMAT_RGB24, width, height, picture.stride_);
    // Cairo reports failure through an error surface, not a null pointer, so the status is what
    // tells.
    if (cairo_surface_status(picture.surface_) != CAIRO_STATUS_SUCCESS)
        return {};
    return picture;
}

SharedPicture SharedPicture::Make(int width, int height) {
    if (!SizeAcceptable(width, height))
        return {};
    const int fd = memfd_create("ze_html_picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return {};
    const auto bytes = static_cast<off_t>(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) * height;
    // The size is set first, because F_SEAL_GROW would refuse it afterwards. F_SEAL_SEAL then bars
    // further seals, so nobody can add one against writing.
    if (ftruncate(fd, bytes) != 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        // No SharedPicture owns the descriptor yet, so it is closed by hand; after this, Adopt
        // takes it over.
        close(fd);
        return {};
    }
    return Adopt(fd, width, height);
}

}  // namespace osl::renderer
