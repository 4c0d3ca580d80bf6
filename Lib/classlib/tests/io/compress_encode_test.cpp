// The container encoder against a reference: the byte-by-byte tree encoder
// it replaced (compress_reference_encoder.h) must write the same bytes for
// every input:
// random bytes of few and many values, long runs, text, binary records,
// dataset rows (the benchmark's input), every file of the fuzz corpus, at
// sizes around the window, the lookahead, the flag groups and the
// container's limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compress_reference_encoder.h"
#include "compress_sample_rows.h"
#include "io/compress_format.h"
#include "ze_compress.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace ze_compress;
using ze_compress_reference::ReferenceEncoder;

// ---- inputs

Bytes Random(std::mt19937& rng, std::size_t n, unsigned values) {
    Bytes b(n);
    for (unsigned char& c : b)
        c = static_cast<unsigned char>(rng() % values);
    return b;
}

// Repeats of a few short words with random breaks: long equal prefixes,
// which is where the tree walks go deep.
Bytes Repetitive(std::mt19937& rng, std::size_t n) {
    static const char* const kWords[] = {"<Record>", "</Record>", "<CODE>", "C1000", "C1001", "    ", "\r\n", "aaaa"};
    std::string s;
    while (s.size() < n)
        s += rng() % 13 == 0 ? std::string(1, static_cast<char>(rng())) : kWords[rng() % 8];
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// Runs of one byte, each of a random length up to 300, some of them spaces
// (the byte the window starts with).
Bytes Runs(std::mt19937& rng, std::size_t n) {
    Bytes b;
    while (b.size() < n) {
        const unsigned char c = rng() % 4 == 0 ? ' ' : static_cast<unsigned char>(rng());
        b.insert(b.end(), 1 + rng() % 300, c);
    }
    b.resize(n);
    return b;
}

// Words of a small vocabulary with spaces, punctuation and line breaks.
Bytes Text(std::mt19937& rng, std::size_t n) {
    static const char* const kWords[] = {"the",    "order",   "of",    "rows", "is",  "kept", "when",  "a",
                                         "column", "changes", "value", "and",  "its", "name", "stays", "same"};
    std::string s;
    while (s.size() < n) {
        s += kWords[rng() % 16];
        s += rng() % 9 == 0 ? ".\n" : " ";
    }
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// Little-endian records of a counter, a small code and a noisy measure: the
// zero bytes and slowly changing fields of binary files.
Bytes BinaryRecords(std::mt19937& rng, std::size_t n) {
    Bytes b;
    for (std::uint32_t counter = 0; b.size() < n; ++counter) {
        const std::uint32_t fields[] = {counter, static_cast<std::uint32_t>(rng() % 5),
                                        static_cast<std::uint32_t>(rng())};
        for (std::uint32_t v : fields) {
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<unsigned char>(v >> (8 * k)));
        }
    }
    b.resize(n);
    return b;
}

std::vector<Bytes> CorpusFiles() {
    std::vector<Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZE_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// What the library writes; an input that stays as it is gives itself.
Bytes LibraryEncode(const Bytes& in) {
    Ze_Compress z;
    Ze_Buffer out;
    z.Encode(Ze_Buffer(in.data(), static_cast<long>(in.size())), out);
    const unsigned char* p = out;
    return p == nullptr ? Bytes() : Bytes(p, p + out.GetLength());
}

void ExpectSameAsReference(const Bytes& in, const std::string& what) {
    const Ze_Buffer buffer(in.data(), static_cast<long>(in.size()));
    if (static_cast<long>(in.size()) < kMinContainer || Ze_Compress::IsCompressBuffer(buffer))
        return;  // passed through unchanged, not encoded
    auto reference = std::make_unique<ReferenceEncoder>();
    const Bytes expected = reference->Encode(in);
    if (static_cast<long>(expected.size()) < kMinContainer)
        return;
    ASSERT_EQ(LibraryEncode(in), expected) << what << " (" << in.size() << " bytes)";
}

// Sizes at and beside the container's shortest input, a flag group of
// literals, the lookahead (18), the first write position (4078), one and
// two windows, and a window past the first write; then larger inputs.
TEST(ContainerEncoder, WritesTheReferenceBytesForGeneratedInputs) {
    static const std::size_t kSizes[] = {18,   19,   20,   25,   26,   27,   35,   36,    37,    4077,  4078,
                                         4079, 4095, 4096, 4097, 4113, 4114, 4115, 8155,  8156,  8157,  8173,
                                         8174, 8175, 8191, 8192, 8193, 8209, 8210, 20000, 65536, 150000};
    std::mt19937 rng(1234567);
    for (std::size_t n : kSizes) {
        for (unsigned values : {1u, 2u, 4u, 26u, 256u})
            ExpectSameAsReference(Random(rng, n, values), "random of " + std::to_string(values));
        ExpectSameAsReference(Repetitive(rng, n), "repetitive");
        ExpectSameAsReference(Runs(rng, n), "runs");
        ExpectSameAsReference(Text(rng, n), "text");
        ExpectSameAsReference(BinaryRecords(rng, n), "binary records");
        ExpectSameAsReference(ze_compress_sample::DatasetRows(n), "dataset rows");
    }
}

// The benchmark's megabyte, and inputs made of pieces of different kinds so
// that the window holds one kind while the next arrives.
TEST(ContainerEncoder, WritesTheReferenceBytesForLargeAndMixedInputs) {
    ExpectSameAsReference(ze_compress_sample::DatasetRows(1 << 20), "benchmark rows");
    std::mt19937 rng(7654321);
    for (int round = 0; round < 4; ++round) {
        Bytes mixed;
        for (int piece = 0; piece < 24; ++piece) {
            const std::size_t n = 1 + rng() % 6000;
            Bytes part;
            switch (rng() % 5) {
            case 0: part = Random(rng, n, 1 + rng() % 256); break;
            case 1: part = Repetitive(rng, n); break;
            case 2: part = Runs(rng, n); break;
            case 3: part = Text(rng, n); break;
            default: part = BinaryRecords(rng, n); break;
            }
            mixed.insert(mixed.end(), part.begin(), part.end());
        }
        ExpectSameAsReference(mixed, "mixed round " + std::to_string(round));
    }
}

TEST(ContainerEncoder, WritesTheReferenceBytesForTheFuzzCorpus) {
    const std::vector<Bytes> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    Bytes all;
    for (const Bytes& file : files) {
        ExpectSameAsReference(file, "corpus file");
        all.insert(all.end(), file.begin(), file.end());
    }
    ExpectSameAsReference(all, "the whole corpus");
}

}  // namespace
