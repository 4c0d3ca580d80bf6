// Decoding a 2-megapixel photograph-like picture (JPEG, PNG, and a GIF of 256
// colours) into a device bitmap, as the image component and the HTML view do,
// beside the image libraries called directly into a buffer: steady state, and
// a first decode in a fresh process with its peak memory. The libraries write
// the same layout the bitmap holds: four bytes a pixel, blue first.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fresh_process_probe.h"
#include "osl/activex/image_decoder.h"
#include "osl/gdi/gdi.h"

// After the platform's headers: the JPEG library defines TRUE and FALSE.
#include "image_samples.h"

namespace {

using osl::image_samples::Bytes;

// 1632 x 1224 is 1,997,568 pixels, or just under 8 MB at four bytes each.
constexpr int kWidth = 1632;
constexpr int kHeight = 1224;

// Encoded once, on the first call, and shared afterwards. Callers fetch the bytes before their
// loop starts, so encoding stays out of the timing; the same holds for Png and Gif.
const Bytes& Jpeg() {
    static const Bytes bytes = osl::image_samples::EncodeJpeg(osl::image_samples::Gradient(kWidth, kHeight), 85);
    return bytes;
}
const Bytes& Png() {
    static const Bytes bytes = osl::image_samples::EncodePng(osl::image_samples::Gradient(kWidth, kHeight), false);
    return bytes;
}

// One frame over the whole screen, every pixel an index into a palette of
// 256 colours, with detail everywhere as in the other pictures.
const Bytes& Gif() {
    static const Bytes bytes = [] {
        osl::image_samples::GifFrame frame{kWidth, kHeight, 0, 0, kWidth, kHeight, {}, {}};
        // Three ramps packed into one number: the high byte rises, the middle one falls and the
        // low one wraps. Entry 100 has 100, 155 and 700 & 0xFF = 188, which is 0x649BBC.
        for (std::uint32_t i = 0; i < 256; ++i)
            frame.palette.push_back((i << 16) | ((255 - i) << 8) | ((i * 7) & 0xFF));
        frame.indexes.resize(static_cast<std::size_t>(kWidth) * kHeight);
        // The three terms reach at most 127, 63 and 63, so the index is at most 253 and fits both
        // the byte and the palette. At x = 816, y = 612 it is 64 + 32 + 20 = 116. The xor term
        // gives the fine detail, the other two a slow slope.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                frame.indexes[static_cast<std::size_t>(y) * kWidth + x] =
                    static_cast<std::uint8_t>(x * 128 / kWidth + y * 64 / kHeight + ((x ^ y) & 0x3F));
        return osl::image_samples::EncodeGif(frame);
    }();
    return bytes;
}

// The bitmap is deleted in each call, so repeated decodes do not pile up bitmaps and the deletion
// is part of the time measured.
bool DecodeOurs(const Bytes& bytes) {
    osl::HBITMAP bitmap = osl::DecodeImage(bytes.data(), bytes.size(), osl::RGB(255, 255, 255), osl::ImageLimits{});
    if (!bitmap)
        return false;
    osl::DeleteObject(bitmap);
    return true;
}

// The standard error manager ends the process on a fatal error, so there is no failure path here
// and the result is always true.
bool DecodeJpegDirect(const Bytes& bytes) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_decompress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must stand between jpeg_read_header, which sets a default colour space, and
    // jpeg_start_decompress, which fixes the output. BGRX is an extension of libjpeg-turbo and
    // gives the four-byte layout directly.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The output size is settled by jpeg_start_decompress, so the buffer can only be sized after
    // it.
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    std::vector<std::uint8_t> pixels(stride * info.output_height);
    // The library advances output_scanline itself with each row read, which both places the next
    // row and ends the loop. jpeg_finish_decompress expects all rows to have been read.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Keeps the compiler from treating the pixels as unused and dropping work on them.
    benchmark::DoNotOptimize(pixels.data());
    return true;
}

bool DecodePngDirect(const Bytes& bytes) {
    png_image image;
    // libpng's simplified interface requires a zeroed structure with the version filled in before
    // the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    // Set after the header is read, since that call stores the file's own format here; the new
    // value asks libpng to convert.
    image.format = PNG_FORMAT_BGRA;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> pixels(stride * image.height);
    // No background is needed because BGRA keeps the alpha channel, and no colour map because the
    // format has none. This call releases libpng's state on success and on failure, so no
    // png_image_free follows.
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(stride), nullptr);
    benchmark::DoNotOptimize(pixels.data());
    return ok;
}

// Feeds giflib from memory. UserData holds the source and the offset reached, which moves on with
// each read. With 10 bytes left and 256 asked for, it copies 10 and returns 10; at the end it
// returns 0, and giflib takes a short read as an error.
int ReadGifBytes(GifFileType* file, GifByteType* buffer, int count) {
    auto* input = static_cast<std::pair<const Bytes*, std::size_t>*>(file->UserData);
    const std::size_t take =
        std::min(static_cast<std::size_t>(std::max(count, 0)), input->first->size() - input->second);
    std::memcpy(buffer, input->first->data() + input->second, take);
    input->second += take;
    return static_cast<int>(take);
}

// The first frame's indexes through giflib, looked up in its palette.
bool DecodeGifDirect(const Bytes& bytes) {
    // Must live until DGifCloseFile, because the file keeps a pointer to it for its reads.
    std::pair<const Bytes*, std::size_t> input{&bytes, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&input, ReadGifBytes, &error);
    if (file == nullptr)
        return false;
    const bool ok = DGifSlurp(file) == GIF_OK && file->ImageCount > 0;
    if (ok) {
        const SavedImage& frame = file->SavedImages[0];
        // A frame's own palette takes precedence over the one shared by the whole file.
        const ColorMapObject* palette = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : file->SColorMap;
        const std::size_t count = static_cast<std::size_t>(frame.ImageDesc.Width) * frame.ImageDesc.Height;
        // The vector starts zeroed and the loop writes three bytes a pixel, so the fourth stays 0.
        std::vector<std::uint8_t> pixels(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            const GifColorType& colour = palette->Colors[frame.RasterBits[i]];
            pixels[i * 4] = colour.Blue;
            pixels[i * 4 + 1] = colour.Green;
            pixels[i * 4 + 2] = colour.Red;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    // Reached after a failed DGifSlurp too, so the file is released either way. It also frees the
    // frame and palette used above, so it must come after the lookup.
    DGifCloseFile(file, &error);
    return ok;
}

// Shared loop of the steady runs; the decoder comes in as a plain function pointer, so each
// contender bears the same call overhead.
void Steady(benchmark::State& state, const Bytes& bytes, bool (*decode)(const Bytes&)) {
    for (auto _ : state)
        if (!decode(bytes))
            state.SkipWithError("decode failed");
    // Counts pixels of the source picture, also for the small decodes: 50 iterations are 99.9
    // megapixels, which the library divides by the time of the run.
    state.counters["megapixels/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

void BM_Ours_Jpeg(benchmark::State& state) {
    Steady(state, Jpeg(), DecodeOurs);
}
void BM_LibjpegTurbo_Jpeg(benchmark::State& state) {
    Steady(state, Jpeg(), DecodeJpegDirect);
}
void BM_Ours_Png(benchmark::State& state) {
    Steady(state, Png(), DecodeOurs);
}
void BM_Libpng_Png(benchmark::State& state) {
    Steady(state, Png(), DecodePngDirect);
}
void BM_Ours_Gif(benchmark::State& state) {
    Steady(state, Gif(), DecodeOurs);
}
void BM_Giflib_Gif(benchmark::State& state) {
    Steady(state, Gif(), DecodeGifDirect);
}

// The same pictures wanted at 1/16 of their size (102 x 76), as a page
// draws a photograph as a thumbnail: the JPEG library decodes an eighth,
// PNG and GIF rows are averaged down as they are read.
bool DecodeOursSmall(const Bytes& bytes) {
    // Whole-number division drops the half of 1224 / 16 = 76.5, hence the height of 76.
    osl::HBITMAP bitmap = osl::DecodeImageScaled(bytes.data(), bytes.size(), osl::RGB(255, 255, 255),
                                                 osl::ImageLimits{}, kWidth / 16, kHeight / 16);
    if (!bitmap)
        return false;
    osl::DeleteObject(bitmap);
    return true;
}
void BM_Ours_Jpeg_Small(benchmark::State& state) {
    Steady(state, Jpeg(), DecodeOursSmall);
}
void BM_Ours_Png_Small(benchmark::State& state) {
    Steady(state, Png(), DecodeOursSmall);
}
void BM_Ours_Gif_Small(benchmark::State& state) {
    Steady(state, Gif(), DecodeOursSmall);
}

// A fresh process reads the picture from the file the parent wrote.
bench::FreshLoader LoaderOf(bool (*decode)(const Bytes&)) {
    // Works in two steps: the outer function takes the file's contents, the inner one does the
    // decode. The inner one refers to the string without copying it, so the string must outlive
    // it. Turning it into Bytes happens inside the run and counts towards it.
    return [decode](const std::string& input) {
        return [decode, &input] {
            const Bytes bytes(input.begin(), input.end());
            return decode(bytes);
        };
    };
}

// Copies by range, so zero bytes inside the picture survive; building from a C string would stop
// at the first one.
std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void BM_Ours_Jpeg_First(benchmark::State& state) {
    // The name picks the loader and must match a key of the table in main.
    bench::MeasureFreshRuns(state, "ours", AsText(Jpeg()));
}
void BM_LibjpegTurbo_Jpeg_First(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "libjpeg", AsText(Jpeg()));
}
void BM_Ours_Png_First(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "ours", AsText(Png()));
}
void BM_Libpng_Png_First(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "libpng", AsText(Png()));
}
void BM_Ours_Gif_First(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "ours", AsText(Gif()));
}
void BM_Giflib_Gif_First(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "giflib", AsText(Gif()));
}

constexpr int kFreshChildren = 5;

BENCHMARK(BM_Ours_Jpeg)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LibjpegTurbo_Jpeg)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ours_Png)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Libpng_Png)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ours_Gif)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Giflib_Gif)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ours_Jpeg_Small)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ours_Png_Small)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ours_Gif_Small)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// The time comes from what MeasureFreshRuns reports, not from the library's clock around the loop,
// and the fixed count replaces the library's own choice of iterations.
BENCHMARK(BM_Ours_Jpeg_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_LibjpegTurbo_Jpeg_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_Ours_Png_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_Libpng_Png_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_Ours_Gif_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_Giflib_Gif_First)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);

}  // namespace

int main(int argc, char** argv) {
    // "ours" serves all three formats because DecodeImage is given only the bytes, while each
    // direct decoder reads a single format and needs a name of its own.
    return bench::BenchmarkMain(argc, argv,
                                {{"ours", LoaderOf(DecodeOurs)},
                                 {"libjpeg", LoaderOf(DecodeJpegDirect)},
                                 {"libpng", LoaderOf(DecodePngDirect)},
                                 {"giflib", LoaderOf(DecodeGifDirect)}});
}
