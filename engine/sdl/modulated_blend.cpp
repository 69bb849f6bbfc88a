#include "sdl/modulated_blend.h"

#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ondrel::engine {

namespace {

// x / 255 for x up to 255 * 255, rounded down.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The blitter's order of operations: the opacity scales the pixel's alpha, the alpha scales its
// colour, and what remains of the target shows through.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t alpha) {
    const uint32_t sa = Div255((s >> 24) * alpha), keep = 255 - sa;
    uint32_t out = (sa + Div255(keep * (d >> 24))) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = Div255(((s >> shift) & 255) * sa);
        out |= (sc + Div255(keep * ((d >> shift) & 255))) << shift;
    }
    return out;
}

#ifdef __SSE2__
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as sixteen-bit lanes (B G R A B G R A).
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i alpha) {
    const __m128i alphalanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i sa = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    sa = _mm_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
    sa = Div255(_mm_mullo_epi16(sa, alpha));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    // The colour lanes scaled by the alpha; the alpha lane is the alpha itself.
    const __m128i sc = _mm_or_si128(_mm_andnot_si128(alphalanes, Div255(_mm_mullo_epi16(s, sa))),
                                    _mm_and_si128(alphalanes, sa));
    return _mm_add_epi16(sc, Div255(_mm_mullo_epi16(d, keep)));
}
#endif

}  // namespace

void BlendModulated(const uint32_t* source, int sourcepitch, uint32_t* target, int targetpitch,
                    int w, int h, uint8_t alpha) {
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = source + static_cast<std::ptrdiff_t>(y) * sourcepitch;
        uint32_t* d = target + static_cast<std::ptrdiff_t>(y) * targetpitch;
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), a = _mm_set1_epi16(alpha);
        for (; x + 4 <= w; x += 4) {
            const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i low =
                BlendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), a);
            const __m128i high =
                BlendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < w; ++x) d[x] = BlendPixel(s[x], d[x], alpha);
    }
}

}  // namespace ondrel::engine
