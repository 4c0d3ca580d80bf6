// Decoded rows written in place or averaged into a smaller picture (see
// image_rows_internal.h).
#include <algorithm>
#include <cstring>
#include <limits>

#include "image_rows_internal.h"

namespace osl::image_detail {

namespace {

// Shrinks a picture by averaging areas while its rows are still arriving. Add maps each source
// pixel to a target box by integer division and adds its colours to sums_; Flush turns the sums
// into averages, dividing by a pixel count worked out from the sizes alone. Both must therefore
// agree on which pixels a box takes, and each source row has to be added once before Finish. When
// source and target sizes match, the sums are bypassed and pixels go straight into the target.
constexpr std::uint64_t kMaxSum = std::numeric_limits<std::uint32_t>::max();

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// The first source index that falls in target box t, of `source` over `target`.
std::int64_t BoxStart(std::int64_t t, int source, int target) {
    // Rounding up makes this the inverse of index * target / source rounded down: ten columns over
    // four boxes start at 0, 3, 5 and 8. In 64 bits the product of two ints cannot overflow.
    return CeilDiv(t * source, target);
}

// How many multiples of step lie in [low, high).
std::uint64_t Sampled(std::int64_t low, std::int64_t high, int step) {
    // For [3, 8) and step 2 this is 4 - 2 = 2, the multiples 4 and 6.
    return static_cast<std::uint64_t>(CeilDiv(high, step) - CeilDiv(low, step));
}

}  // namespace

RowSink::RowSink(int sourceWidth, int sourceHeight, const PixelRows& target, bool rowsInOrder)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      target_(target),
      direct_(sourceWidth == target.width && sourceHeight == target.height),
      inOrder_(rowsInOrder) {
    if (direct_)
        return;
    // A box sums at most its pixels times 255 in 32 bits: past that, only
    // every step-th column (then row) of a box is taken.
    const std::int64_t boxWidth = CeilDiv(sourceWidth, target.width);
    const std::int64_t boxHeight = CeilDiv(sourceHeight, target.height);
    // Columns are thinned first: one row of at most 65535 samples times 255 fits in 32 bits, so
    // the row loop below is sure to end.
    while (CeilDiv(boxWidth, sampleColumns_) > 0xFFFF)
        sampleColumns_ *= 2;
    // A 5000 x 5000 box could reach 6,375,000,000; taking every second row halves that to
    // 3,187,500,000, which fits.
    while (static_cast<std::uint64_t>(CeilDiv(boxWidth, sampleColumns_) * CeilDiv(boxHeight, sampleRows_)) * 255 >
           kMaxSum)
        sampleRows_ *= 2;
    const std::size_t boxRows = inOrder_ ? 1 : static_cast<std::size_t>(target.height);
    sums_.assign(boxRows * static_cast<std::size_t>(target.width) * 3, 0);
}

std::uint8_t* RowSink::RowFor(int y) {
    if (direct_)
        return target_.Row(y);
    // Each call hands out the same scratch row, so a row must reach Add before the next one is
    // decoded.
    scratch_.resize(static_cast<std::size_t>(sourceWidth_) * 4);
    return scratch_.data();
}

void RowSink::Add(int y, const std::uint8_t* pixels, int first, int step, int count) {
    if (y < 0 || y >= sourceHeight_ || count <= 0)
        return;
    if (direct_) {
        std::uint8_t* row = target_.Row(y);
        if (step == 1) {
            // A row decoded through RowFor already stands in the target and needs no copy.
            if (pixels != row + static_cast<std::size_t>(first) * 4)
                std::memmove(row + static_cast<std::size_t>(first) * 4, pixels, static_cast<std::size_t>(count) * 4);
            return;
        }
        for (int i = 0; i < count; ++i)
            std::memcpy(row + (static_cast<std::size_t>(first) + static_cast<std::size_t>(i) * step) * 4,
                        pixels + static_cast<std::size_t>(i) * 4, 4);
        return;
    }
    // Flush leaves the same rows out of its count; skipping them in one place alone would skew the
    // averages.
    if (y % sampleRows_ != 0)
        return;
    const int box = static_cast<int>(std::int64_t{y} * target_.height / sourceHeight_);
    std::uint32_t* sums = sums_.data();
    if (inOrder_) {
        // A new box means the previous one is complete. A row coming back to an earlier box would
        // overwrite its average with a partial one, hence the need for order.
        if (box != openRow_) {
            if (openRow_ >= 0)
                Flush(openRow_, sums);
            std::fill(sums_.begin(), sums_.end(), 0u);
            openRow_ = box;
        }
    } else {
        sums += static_cast<std::size_t>(box) * static_cast<std::size_t>(target_.width) * 3;
    }
    if (step == 1 && sampleColumns_ == 1)
        AddRun(sums, pixels, first, std::min(count, sourceWidth_ - first));
    else
        AddSampled(sums, pixels, first, step, count);
}

// A run of neighbouring pixels, box by box.
void RowSink::AddRun(std::uint32_t* sums, const std::uint8_t* pixels, int first, int count) const {
    std::int64_t column = first;
    const std::int64_t end = std::int64_t{first} + count;
    std::int64_t box = column * target_.width / sourceWidth_;
    while (column < end) {
        // A run may begin or end inside a box, so the sums are added to, not set.
        const std::int64_t boxEnd = std::min(end, BoxStart(box + 1, sourceWidth_, target_.width));
        std::uint32_t blue = 0, green = 0, red = 0;
        for (; column < boxEnd; ++column, pixels += 4) {
            blue += pixels[0];
            green += pixels[1];
            red += pixels[2];
        }
        std::uint32_t* sum = sums + box * 3;
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
        ++box;
    }
}

// Pixels `step` columns apart (a pass of an interlaced picture), or every
// sampled column: the box and where the next one starts move forward with
// the column.
void RowSink::AddSampled(std::uint32_t* sums, const std::uint8_t* pixels, int first, int step, int count) const {
    std::int64_t column = first;
    std::int64_t box = column * target_.width / sourceWidth_;
    std::int64_t nextStart = BoxStart(box + 1, sourceWidth_, target_.width);
    for (int i = 0; i < count && column < sourceWidth_; ++i, column += step, pixels += 4) {
        // One step can cross several boxes: step 8 over boxes two columns wide moves on by four.
        while (column >= nextStart) {
            ++box;
            nextStart = BoxStart(box + 1, sourceWidth_, target_.width);
        }
        if (column % sampleColumns_ != 0)
            continue;
        std::uint32_t* sum = sums + box * 3;
        sum[0] += pixels[0];
        sum[1] += pixels[1];
        sum[2] += pixels[2];
    }
}

void RowSink::Flush(int targetRow, const std::uint32_t* sums) {
    const std::uint64_t rows = Sampled(BoxStart(targetRow, sourceHeight_, target_.height),
                                       BoxStart(targetRow + 1, sourceHeight_, target_.height), sampleRows_);
    std::uint8_t* out = target_.Row(targetRow);
    for (int x = 0; x < target_.width; ++x, sums += 3, out += 4) {
        const std::uint64_t count = rows * Sampled(BoxStart(x, sourceWidth_, target_.width),
                                                   BoxStart(x + 1, sourceWidth_, target_.width), sampleColumns_);
        if (count == 0)
            continue;
        // Adding half the count rounds to nearest: a sum of 51 over 3 pixels gives 52 / 3 = 17.
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        out[3] = 0xFF;
    }
}

void RowSink::Finish() {
    if (direct_)
        return;
    if (inOrder_) {
        // No later row arrives to push out the last box, so it is written here.
        if (openRow_ >= 0)
            Flush(openRow_, sums_.data());
        openRow_ = -1;
        return;
    }
    for (int y = 0; y < target_.height; ++y)
        Flush(y, sums_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width) * 3);
}

std::size_t RowSink::WorkBytes() const {
    return sums_.size() * sizeof(std::uint32_t) + scratch_.size();
}

}  // namespace osl::image_detail
