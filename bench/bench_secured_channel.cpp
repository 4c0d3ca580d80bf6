// Blocks of the secured channel (seal and open, with their counters and
// bindings) beside a bare EVP AES-256-GCM loop on the same bytes, so the
// channel's own cost reads off one run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "block_cipher_internal.h"
#include "wire_text_internal.h"

namespace {

using namespace osl::activex_detail;

std::string Plain(std::size_t size) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('A' + i % 26);
    return text;
}

const std::string kAad = BlockAssociatedData("0123456789abcdef", Direction::toGate, "POST", "/servlets/Echo");

// The sealed bytes alone, without the block's text form.
void BM_ChannelSealBytes(benchmark::State& state) {
    SecretKey key;
    key.bytes.fill(7);
    const std::string plain = Plain(static_cast<std::size_t>(state.range(0)));
    std::uint64_t counter = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SealBlock(key, Direction::toGate, ++counter, kAad, plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The block's text, as the channel hands it out.
void BM_ChannelSeal(benchmark::State& state) {
    SecretKey key;
    key.bytes.fill(7);
    const std::string plain = Plain(static_cast<std::size_t>(state.range(0)));
    std::uint64_t counter = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64UrlEncode(SealBlock(key, Direction::toGate, ++counter, kAad, plain)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_ChannelOpen(benchmark::State& state) {
    SecretKey key;
    key.bytes.fill(7);
    const std::string text =
        Base64UrlEncode(SealBlock(key, Direction::toClient, 1, kAad, Plain(static_cast<std::size_t>(state.range(0)))));
    for (auto _ : state) {
        const auto sealed = Base64UrlDecode(text);
        benchmark::DoNotOptimize(OpenBlock(key, Direction::toClient, 0, kAad, *sealed, 8u << 20));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The same cipher with nothing around it: one context, no text forms.
void BM_BareAesGcm(benchmark::State& state) {
    const std::string plain = Plain(static_cast<std::size_t>(state.range(0)));
    std::string out(plain.size() + 16, '\0');
    unsigned char key[32] = {7};
    unsigned char nonce[12] = {0};
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (auto _ : state) {
        EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
        int n = 0;
        EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key, nonce);
        EVP_EncryptUpdate(c, nullptr, &n, reinterpret_cast<const unsigned char*>(kAad.data()),
                          static_cast<int>(kAad.size()));
        EVP_EncryptUpdate(c, o, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(c, o + n, &n);
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, o + plain.size());
        EVP_CIPHER_CTX_free(c);
        ++nonce[11];
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_ChannelSealBytes)->Arg(2048)->Arg(1 << 20);
BENCHMARK(BM_ChannelSeal)->Arg(2048)->Arg(1 << 20);
BENCHMARK(BM_ChannelOpen)->Arg(2048)->Arg(1 << 20);
BENCHMARK(BM_BareAesGcm)->Arg(2048)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
