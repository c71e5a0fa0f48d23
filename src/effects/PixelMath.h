#pragma once
// Small integer helpers shared by the effects: clamping and exact roundings.

#include "platform/Bitmap32.h"

#include <cstdint>
#include <limits>
#include <utility>

constexpr int ClampByte(long long v) { return v < 0 ? 0 : (v > 255 ? 255 : int(v)); }

// num / den rounded to the nearest integer, halves to even; den > 0.
constexpr long long RoundDivHalfEven(long long num, long long den)
{
    long long q = num / den;
    long long r = num % den;
    if (r < 0) { // floor division
        --q;
        r += den;
    }
    const long long twice = 2 * r;
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return q;
}

// An int64 amount brought back into the int range, saturating.
constexpr int SaturateInt(long long v)
{
    return v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
           : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : int(v);
}

constexpr TColor32 OpaqueRgb(int r, int g, int b) { return Color32(r, g, b, 255); }

// Pixel loops written for the vectoriser get an AVX2 build next to the
// baseline one; the processor picks at load time. Same integer rule, same
// pixels.
#if defined(__GNUC__) && defined(__x86_64__)
#define VELLUMI_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELLUMI_VECTOR_CLONES
#endif

// src laid with alpha over the opaque dst, as the source-over drawing of the
// composite effects does it: each colour channel Round((s × alpha + d ×
// (255 − alpha)) / 255) (255 is odd: no halves), alpha 255.
constexpr TColor32 OverOpaque(TColor32 src, int alpha, TColor32 dst)
{
    const int rest = 255 - alpha;
    auto mix = [&](int shift) {
        return TColor32((((src >> shift) & 0xFF) * alpha + ((dst >> shift) & 0xFF) * rest + 127) / 255) << shift;
    };
    return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

// A colour value of the records (red in the low byte) as an opaque pixel.
constexpr TColor32 ColourValuePixel(int colour)
{
    return OpaqueRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The two rasters exchange their pixels and sizes; each keeps its own draw
// mode, master alpha and listeners. An effect that makes a picture of
// another size builds it in a kept work raster and swaps it in.
inline void SwapPixels(TBitmap32 &a, TBitmap32 &b)
{
    const TDrawMode modeA = a.DrawMode(), modeB = b.DrawMode();
    const int alphaA = a.MasterAlpha(), alphaB = b.MasterAlpha();
    std::swap(a, b);
    a.SetDrawMode(modeA);
    a.SetMasterAlpha(alphaA);
    b.SetDrawMode(modeB);
    b.SetMasterAlpha(alphaB);
}
