// The picture the renderer paints into: shared memory of 32-bit pixels
// (Cairo's RGB24 rows), made by the program at the size of the browser's
// client area and mapped by both sides. The program seals its size, so the
// renderer can neither shrink it under the program's reads nor grow it.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace osl::renderer {

class SharedPicture {
public:
    SharedPicture() = default;
    ~SharedPicture();
    SharedPicture(SharedPicture&& other) noexcept;
    SharedPicture& operator=(SharedPicture&& other) noexcept;
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    // New sealed memory of width x height pixels (the program's side); an
    // empty picture when it cannot be made.
    static SharedPicture Make(int width, int height);
    // Maps the memory of a descriptor handed over (the renderer's side),
    // taking the descriptor; an empty picture when it is smaller than the
    // size says or cannot be mapped.
    static SharedPicture Adopt(int fd, int width, int height);

    bool Valid() const noexcept { return pixels_ != nullptr; }
    int Fd() const noexcept { return fd_; }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    int Stride() const noexcept { return stride_; }
    std::uint8_t* Pixels() const noexcept { return pixels_; }
    // A surface over the memory (no copy); it must not outlive the picture.
    cairo_surface_t* Surface() const noexcept { return surface_; }

private:
    void Release() noexcept;

    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::size_t bytes_ = 0;
    std::uint8_t* pixels_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace osl::renderer
