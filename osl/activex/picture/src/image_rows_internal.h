// Where a decoder puts the rows it decodes. When the picture is wanted at
// its own size the rows are the bitmap's own; when it is wanted smaller,
// each decoded row is added into the boxes of the smaller picture it falls
// in and the boxes are averaged, so the picture is never held at its own
// size. Rows given in order (the usual case) keep one row of boxes; rows of
// an interlaced picture come in passes and keep every box until the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image_pixels_internal.h"

namespace osl::image_detail {

class RowSink {
public:
    // Rows of sourceWidth x sourceHeight pixels go into target, which is at
    // most as large on each side.
    RowSink(int sourceWidth, int sourceHeight, const PixelRows& target, bool rowsInOrder);
    RowSink(const RowSink&) = delete;
    RowSink& operator=(const RowSink&) = delete;

    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }
    // Whether decoded rows are the target's own.
    bool Direct() const { return direct_; }
    // The place to decode source row y into: the target's row when direct,
    // else a scratch row to be handed to Add.
    std::uint8_t* RowFor(int y);
    // Source row y, of `count` pixels (four bytes each, blue first) standing
    // at columns first, first + step, ...; a whole row is (0, 1, width).
    void Add(int y, const std::uint8_t* pixels, int first, int step, int count);
    void AddRow(int y, const std::uint8_t* pixels) { Add(y, pixels, 0, 1, sourceWidth_); }
    // Writes what is left of the target; call once every row is in.
    void Finish();
    // Bytes the sink holds beside the target.
    std::size_t WorkBytes() const;

private:
    void AddRun(std::uint32_t* sums, const std::uint8_t* pixels, int first, int count) const;
    void AddSampled(std::uint32_t* sums, const std::uint8_t* pixels, int first, int step, int count) const;
    void Flush(int targetRow, const std::uint32_t* sums);

    int sourceWidth_;
    int sourceHeight_;
    PixelRows target_;
    bool direct_;
    bool inOrder_;
    int sampleColumns_ = 1;  // every such column and row is taken (sums stay in 32 bits)
    int sampleRows_ = 1;
    std::vector<std::uint32_t> sums_;  // three per box: one row of boxes in order, else all
    int openRow_ = -1;                 // in order: the target row the sums hold
    std::vector<std::uint8_t> scratch_;
};

}  // namespace osl::image_detail
