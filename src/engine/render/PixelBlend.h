#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qw {

// SDL's blending of a premultiplied colour over an RGB888 pixel: each
// channel of the pixel scaled by keep / 255 (keep being 255 less the
// colour's alpha) and rounded down, then the colour added. t / 255 for t up
// to 255 * 255 is (t + 1 + t / 256) / 256, which needs no division.
namespace PixelBlend {

inline uint32_t Scaled(uint32_t channel, uint32_t keep) {
    const uint32_t t = channel * keep;
    return (t + 1 + (t >> 8)) >> 8;
}

// One pixel (its unused top byte cleared). `add` holds the colour as a pixel.
inline uint32_t Over(uint32_t under, uint32_t add, uint32_t keep) {
    return (Scaled(under >> 16 & 0xFFu, keep) << 16 | Scaled(under >> 8 & 0xFFu, keep) << 8 |
            Scaled(under & 0xFFu, keep)) +
           add;
}

#if defined(__SSE2__)
// Pixels widened to 16 bits a channel, each scaled by its lane of `by`.
inline __m128i ScaledLanes(__m128i under, __m128i by) {
    const __m128i t = _mm_mullo_epi16(under, by);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
}

// Four pixels, the low two scaled by `low` and the high two by `high`, then `added`.
inline void OverFourLanes(uint32_t* pixels, __m128i low, __m128i high, __m128i added) {
    const __m128i zero = _mm_setzero_si128();
    auto* p = reinterpret_cast<__m128i*>(pixels);
    const __m128i under = _mm_loadu_si128(p);
    const __m128i scaled =
        _mm_packus_epi16(ScaledLanes(_mm_unpacklo_epi8(under, zero), low), ScaledLanes(_mm_unpackhi_epi8(under, zero), high));
    _mm_storeu_si128(p, _mm_add_epi32(scaled, added));
}

// Four pixels at once, each with its own colour and keep; their unused top
// bytes are kept. No channel carries: each sum is at most 255.
inline void OverFour(uint32_t* pixels, const uint32_t (&add)[4], const uint16_t (&keep)[4]) {
    auto lanes = [](uint16_t a, uint16_t b) {
        const auto sa = static_cast<short>(a), sb = static_cast<short>(b);
        return _mm_setr_epi16(sa, sa, sa, 255, sb, sb, sb, 255);
    };
    const __m128i added = _mm_setr_epi32(static_cast<int>(add[0]), static_cast<int>(add[1]), static_cast<int>(add[2]),
                                         static_cast<int>(add[3]));
    OverFourLanes(pixels, lanes(keep[0], keep[1]), lanes(keep[2], keep[3]), added);
}

// `groups` groups of four pixels, all with one colour and keep: OverFour
// of each group, with the lanes set up once.
inline void OverFourRun(uint32_t* pixels, int groups, uint32_t add, uint32_t keep) {
    const auto k = static_cast<short>(keep);
    const __m128i by = _mm_setr_epi16(k, k, k, 255, k, k, k, 255);
    const __m128i added = _mm_set1_epi32(static_cast<int>(add));
    for (int g = 0; g < groups; ++g, pixels += 4) {
        OverFourLanes(pixels, by, by, added);
    }
}
#endif

}  // namespace PixelBlend

}  // namespace qw
