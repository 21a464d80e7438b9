/*
 * Hashes a byte array that is wholly in memory with SHA-256. digestWith() gives the input's whole
 * blocks to a block function straight from the caller's bytes, then a padded tail from a local
 * buffer, and writes out the state. The block function is portable code or x86-64 SHA
 * instructions; both take and leave the eight state words in the same order, so either can serve.
 * The processor is asked once per process and the answer kept.
 */
#include "sha256.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OS_SHA256_PROCESSOR 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace os {
namespace {

constexpr int BlockBytes = 64;
constexpr int LengthBytes = 8;

constexpr std::array<uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<uint32_t, 8> InitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

constexpr uint32_t rotateRight(uint32_t value, int bits)
{
    return (value >> bits) | (value << (32 - bits));
}

void compress(std::array<uint32_t, 8> &state, const unsigned char *block)
{
    std::array<uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        // Reads big-endian on any host; the casts come before the shifts so that a high byte does
        // not land in the sign bit of an int. The bytes 61 62 63 80 (hex) give 0x61626380.
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8
               | uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Copies, not references: state must keep its old words until the sums below.
    auto [a, b, c, d, e, f, g, h] = state;
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + choice + RoundConstants[i] + w[i];
        const uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + majority;
        // Runs from h to a so that each word is taken before it is overwritten; e must read d
        // before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<uint32_t, 8> added = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        state[i] += added[i];
}

using Compressor = void (*)(std::array<uint32_t, 8> &state, const unsigned char *blocks, size_t count);

void compressPortable(std::array<uint32_t, 8> &state, const unsigned char *blocks, size_t count)
{
    for (size_t at = 0; at < count; ++at)
        compress(state, blocks + at * BlockBytes);
}

#ifdef OS_SHA256_PROCESSOR

// The processor's SHA instructions keep the state as the words ABEF and CDGH and take the message four words at a
// time; each sha256rnds2 makes two rounds, from the low two words of its third operand.
__attribute__((target("sha,sse4.1,ssse3"))) void compressWithSha(std::array<uint32_t, 8> &state,
                                                                 const unsigned char *blocks, size_t count)
{
    const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[0])), 0xB1);
    const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(&state[4])), 0x1B);
    // The first load gives b, a, d, c and the second h, g, f, e, low lane first; joining their
    // halves gives f, e, b, a here and h, g, d, c below, the order that sha256rnds2 needs.
    __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
    __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);

    for (size_t at = 0; at < count; ++at) {
        const unsigned char *block = blocks + at * BlockBytes;
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        std::array<__m128i, 16> words;
        for (int i = 0; i < 16; ++i) {
            if (i < 4) {
                words[i] =
                    _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16 * i)), bigEndian);
            } else {
                // The words t-7 for the four new words t: for i = 4 they are 9 to 12, which go
                // into words 16 to 19. msg1 adds the terms of t-16 and t-15, msg2 that of t-2.
                const __m128i sevenBack = _mm_alignr_epi8(words[i - 1], words[i - 2], 4);
                words[i] = _mm_sha256msg2_epu32(
                    _mm_add_epi32(_mm_sha256msg1_epu32(words[i - 4], words[i - 3]), sevenBack), words[i - 1]);
            }
            __m128i message = _mm_add_epi32(
                words[i], _mm_loadu_si128(reinterpret_cast<const __m128i *>(&RoundConstants[size_t(4 * i)])));
            // After two rounds the old a, b, e, f are the new c, d, g, h, so the result overwrites
            // cdgh and the two variables swap roles; the second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    // Undoes the lane order from the start, so that state is again a to h, as compressPortable()
    // leaves it.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// Asks for each extension in the target attribute of compressWithSha(); on a processor that lacks
// one, its instructions could end the process.
bool processorHasSha()
{
    constexpr unsigned Ssse3 = 1u << 9;
    constexpr unsigned Sse41 = 1u << 19;
    constexpr unsigned Sha = 1u << 29;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & (Ssse3 | Sse41)) != (Ssse3 | Sse41))
        return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    return (ebx & Sha) != 0;
}

#else

bool processorHasSha()
{
    return false;
}

#endif

Compressor chosenCompressor()
{
#ifdef OS_SHA256_PROCESSOR
    static const Compressor chosen = processorHasSha() ? compressWithSha : compressPortable;
    return chosen;
#else
    return compressPortable;
#endif
}

QByteArray digestWith(Compressor compressBlocks, const QByteArray &data)
{
    std::array<uint32_t, 8> state = InitialState;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // 130 bytes give 128 here: two blocks, and a rest of 2. An empty input gives no whole block
    // and is hashed by the tail alone.
    const qsizetype whole = data.size() / BlockBytes * BlockBytes;
    compressBlocks(state, bytes, size_t(whole / BlockBytes));

    // The rest, a one bit, zeros and the length in bits, big-endian, fill one block or two.
    std::array<unsigned char, 2 * BlockBytes> tail{};
    const qsizetype rest = data.size() - whole;
    std::copy(bytes + whole, bytes + data.size(), tail.begin());
    tail[rest] = 0x80;
    // A rest of 55 just fits, as 55 + 1 + 8 = 64; a rest of 56 needs 65 and so takes a second
    // block.
    const int tailBytes = rest + 1 + LengthBytes <= BlockBytes ? BlockBytes : 2 * BlockBytes;
    const quint64 bits = quint64(data.size()) * 8;
    // The lowest byte goes last: 3 bytes of input are 24 bits, so the tail's last byte is 0x18 and
    // the seven before it are 0.
    for (int i = 0; i < LengthBytes; ++i)
        tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compressBlocks(state, tail.data(), size_t(tailBytes / BlockBytes));

    QByteArray digest(int(state.size() * sizeof(uint32_t)), Qt::Uninitialized);
    for (size_t i = 0; i < state.size(); ++i) {
        for (int j = 0; j < 4; ++j)
            digest[int(4 * i + j)] = char(state[i] >> (24 - 8 * j));
    }
    return digest;
}

} // namespace

QByteArray sha256(const QByteArray &data)
{
    return digestWith(chosenCompressor(), data);
}

QByteArray sha256Portable(const QByteArray &data)
{
    return digestWith(compressPortable, data);
}

bool sha256UsesProcessor()
{
    // False also where compressWithSha() is not compiled in, as chosenCompressor() then returns
    // the portable function.
    return chosenCompressor() != compressPortable;
}

} // namespace os
