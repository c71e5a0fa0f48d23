// The composite effects of the advanced filter dialogs, each against a
// plain reading of its rule on small rasters.

#include "effects/ApplyEffect.h"
#include "effects/GradientEffect.h"
#include "effects/MosaicArea.h"
#include "effects/OutFocus.h"
#include "effects/ReflectEffect.h"
#include "effects/Textures.h"
#include "effects/WaterColor.h"

#include "EffectsTestSupport.h"

#include <cmath>
#include <vector>

namespace {

// Source-over of a colour with alpha onto an opaque pixel, as drawing does it.
TColor32 Over(TColor32 src, int alpha, TColor32 dst)
{
    // Each channel is the source weighted by alpha plus the destination weighted by 255 − alpha,
    // divided by 255 and rounded to nearest; for example s = 0, d = 200, alpha = 144 gives
    // round(200 × 111 / 255) = round(87.06) = 87.
    auto mix = [&](int s, int d) { return int(std::lround((s * alpha + d * (255.0 - alpha)) / 255.0)); };
    // The result is built from the three mixed channels only, so the destination's own alpha byte
    // plays no part.
    return Color32(mix(RedComponent(src), RedComponent(dst)), mix(GreenComponent(src), GreenComponent(dst)),
                   mix(BlueComponent(src), BlueComponent(dst)));
}

// Unpacks an integer colour with red in the low byte, green in the next and blue from bit 16 up;
// 0x3080F0 gives red 240, green 128, blue 48.
TColor32 Pixel(int colourValue) { return Color32(colourValue & 255, (colourValue >> 8) & 255, colourValue >> 16); }

// Works on a copy so the photo passed in stays as it was, and passes the same fixed trailing
// arguments as every direct dispatcher call in these tests.
TBitmap32 Effect(const TBitmap32 &photo, int effect, int value)
{
    TBitmap32 b = Copy(photo);
    ApplyEffect(b, effect, value, 0, 0, 1);
    return b;
}

// Sets the top byte of each 32-bit pixel, keeping the colour and making alpha 255, so a result can
// be compared with an effect output that comes out opaque.
TBitmap32 Opaque(const TBitmap32 &photo)
{
    TBitmap32 b = Copy(photo);
    for (std::size_t i = 0; i < b.PixelCount(); ++i)
        b.Bits()[i] |= 0xFF000000u;
    return b;
}

} // namespace

// The edge test read literally: Trunc (√(ΔB² + ΔG² + ΔR²) / √3) ≥ 25.
TEST(WaterColor, EdgeTestIsTheTruncatedDistance)
{
    // The fixed seed makes the 200000 pairs the same on every run, so a failing pair printed in
    // hex can be checked again.
    std::mt19937 gen(7);
    for (int i = 0; i < 200000; ++i) {
        // Every third pair differs from a by at most 31 in each byte, because the xor mask is 0x1F
        // per channel; this puts many pairs near the threshold of 25, while the other pairs are
        // independent colours that mostly lie far apart.
        const TColor32 a = gen(), b = (i % 3 == 0) ? TColor32(a ^ (gen() & 0x1F1F1F)) : TColor32(gen());
        const double db = BlueComponent(a) - BlueComponent(b), dg = GreenComponent(a) - GreenComponent(b),
                     dr = RedComponent(a) - RedComponent(b);
        // Dividing by √3 turns the distance into a per-channel figure: three equal differences d
        // give exactly d before truncation.
        const bool literal = std::trunc(std::sqrt(db * db + dg * dg + dr * dr) / std::sqrt(3.0)) >= 25;
        ASSERT_EQ(WaterColorEdge(a, b), literal) << std::hex << a << " " << b;
    }
    // Differences (25, 25, 25) give √1875 / √3 = 25, an edge; (24, 25, 25) give √1826 / √3 ≈
    // 24.67, which truncates to 24 and is not an edge.
    EXPECT_TRUE(WaterColorEdge(Color32(0, 0, 0), Color32(25, 25, 25)));
    EXPECT_FALSE(WaterColorEdge(Color32(0, 0, 0), Color32(24, 25, 25)));
}

TEST(WaterColor, EdgesDarkenThenDryBrushAndBrightness)
{
    for (unsigned seed : {1u, 2u}) {
        const TBitmap32 photo = BlockyBitmap(23, 17, seed);
        // The edge layer from the photo as it came, then laid over it.
        TBitmap32 expected = Opaque(photo);
        for (int y = 0; y < photo.Height(); ++y)
            for (int x = 0; x < photo.Width(); ++x) {
                const TColor32 c = photo.Pixel(x, y);
                // A pixel is an edge when it differs from its right or lower neighbour; the last
                // column and last row only test inward, so the bottom-right pixel is never an
                // edge.
                const bool edge = (x + 1 < photo.Width() && WaterColorEdge(c, photo.Pixel(x + 1, y))) ||
                                  (y + 1 < photo.Height() && WaterColorEdge(c, photo.Pixel(x, y + 1)));
                // Edge pixels get black at alpha 144 over the photo's own colour c, so each
                // channel becomes round(channel × 111 / 255); for example 200 becomes 87.
                if (edge)
                    *expected.PixelPtr(x, y) = Over(Color32(0, 0, 0), 144, c);
            }
        // The darkened picture then goes through effect 23 with value 0 and effect 28 with 85 − 60
        // = 25, in that order; the test expects a strength of 85 to give this second value of 25.
        ApplyEffect(expected, 23, 0, 0, 0, 1);
        ApplyEffect(expected, 28, 85 - 60, 0, 0, 1);
        TBitmap32 b = Copy(photo);
        WaterColorEffect(b, 85);
        EXPECT_TRUE(SamePixels(b, expected));
    }
}

TEST(WaterColor, UniformPhotoIsDryBrushAndBrightness)
{
    // A uniform photo has no neighbours that differ, so no pixel is darkened and only the two
    // effects remain; strength 100 gives 100 − 60 = 40.
    const TBitmap32 photo = Uniform(12, 9, Color32(90, 120, 200));
    TBitmap32 b = Copy(photo);
    std::vector<int> positions;
    // The callback collects progress positions, and the test expects exactly 0, 10, 50 and 100, in
    // that order.
    WaterColorEffect(b, 100, [&](int p) { positions.push_back(p); });
    EXPECT_TRUE(SamePixels(b, Effect(Effect(photo, 23, 0), 28, 40)));
    EXPECT_EQ(positions, (std::vector<int>{0, 10, 50, 100}));
}

namespace {

// The gradient as the rule draws it: C filled with the colour, F made from
// the photo with the side's alphas and drawn over C at its place.
TBitmap32 ReferenceGradient(const TBitmap32 &photo, int colour, int s, int a, int g)
{
    const int W = photo.Width(), H = photo.Height();
    // C grows by the margin a in width for sides 0 and 2 and in height for sides 1 and 3, and
    // every pixel starts as the band colour.
    TBitmap32 C(s == 0 || s == 2 ? W + a : W, s == 0 || s == 2 ? H : H + a);
    C.Clear(Pixel(colour));
    TBitmap32 F(s <= 1 ? W + a : W, s <= 1 ? H : H + a);
    // F is cleared to 0, so any cell of F outside the photo has alpha 0 and leaves C unchanged
    // when it is drawn.
    F.Clear(0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // With g = 0 none of the four tests below holds (x < 0 and W ≤ x are both false), so
            // every pixel stays at 255 and nothing divides by zero.
            int alpha = 255;
            // Side 0 fades the first g columns up from 0; with g = 5 these are 0, 51, 102, 153 and
            // 204, and column 5 is back to 255.
            if (s == 0 && x < g)
                alpha = 255 * x / g;
            if (s == 1 && y < g)
                alpha = 255 * y / g;
            // Side 2 fades the last g columns down; with W = 19 and g = 5, columns 14 to 18 get
            // 255, 204, 153, 102 and 51, so the first faded column stays opaque.
            if (s == 2 && W - g <= x)
                alpha = 255 * (W - x) / g;
            if (s == 3 && H - g <= y)
                alpha = 255 * (H - y) / g;
            *F.PixelPtr(x, y) = (photo.Pixel(x, y) & 0xFFFFFFu) | (TColor32(alpha) << 24);
        }
    // The photo is shifted past the band only on the sides where the band comes first (the left
    // for side 0, the top for side 1); for sides 2 and 3 it starts at the origin and the band
    // follows it.
    const int ox = s == 0 ? a : 0, oy = s == 1 ? a : 0;
    for (int y = 0; y < F.Height(); ++y)
        for (int x = 0; x < F.Width(); ++x)
            if (x + ox < C.Width() && y + oy < C.Height()) {
                TColor32 &c = *C.PixelPtr(x + ox, y + oy);
                // Each cell of F is drawn with its own alpha over what C holds at that place.
                c = Over(F.Pixel(x, y), AlphaComponent(F.Pixel(x, y)), c);
            }
    return C;
}

} // namespace

// The fades cover 0, the exact width 19 and height 13, and 40, longer than either; the side,
// margin and fade are printed when a case fails.
TEST(Gradient, EverySideMarginAndFadeAgainstTheRule)
{
    const TBitmap32 photo = RandomBitmap(19, 13, 3);
    const int colour = 0x3080F0;
    for (int side = 0; side < 4; ++side)
        for (int margin : {0, 1, 7})
            for (int fade : {0, 1, 5, 13, 19, 40}) {
                TBitmap32 b = Copy(photo);
                GradientEffect(b, colour, side, margin, fade);
                ASSERT_TRUE(SamePixels(b, ReferenceGradient(photo, colour, side, margin, fade)))
                    << side << " " << margin << " " << fade;
            }
}

TEST(Gradient, MarginWithoutFadeAddsABandOfTheColour)
{
    const TBitmap32 photo = RandomBitmap(30, 20, 4);
    TBitmap32 b = Copy(photo);
    // Colour 0x0000FF reads as red 255 under this packing, so the 50 added columns on the left
    // must be pure red and the photo must follow them, opaque.
    GradientEffect(b, 0x0000FF, 0, 50, 0);
    ASSERT_EQ(b.Width(), 80);
    ASSERT_EQ(b.Height(), 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(b.Pixel(x, y), Color32(255, 0, 0));
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(b.Pixel(50 + x, y), photo.Pixel(x, y) | 0xFF000000u);
    }
}

// A fade of 100 is longer than both extents (30 columns, 20 rows), so the test expects every
// position on every side to stay below 255.
TEST(Gradient, FadeLongerThanThePhotoFadesEveryColumnOrRow)
{
    for (int side = 0; side < 4; ++side) {
        const int extent = side == 0 || side == 2 ? 30 : 20;
        for (int p = 0; p < extent; ++p)
            EXPECT_LT(GradientAlpha(TGradientSide(side), p, extent, 100), 255) << side << " " << p;
    }
    // By the rule, 255 × (30 − 20) / 10 = 255 for the first column of a right-hand fade of 10.
    EXPECT_EQ(GradientAlpha(gsRight, 30 - 10, 30, 10), 255); // the first column of the fade stays opaque
    // A left fade starts at 255 × 0 / 10 = 0.
    EXPECT_EQ(GradientAlpha(gsLeft, 0, 30, 10), 0);
}

// Side 4 lies outside 0 to 3 and a margin of 70000 is too large; in both cases the test expects
// the bitmap to keep its pixels, so it must not be changed before the call throws.
TEST(Gradient, BadSideOrTooLargeLeavesThePhoto)
{
    const TBitmap32 photo = RandomBitmap(8, 6, 5);
    TBitmap32 b = Copy(photo);
    EXPECT_THROW(GradientEffect(b, 0, 4, 0, 0), std::invalid_argument);
    EXPECT_THROW(GradientEffect(b, 0, 0, 70000, 0), ERasterTooLarge);
    EXPECT_TRUE(SamePixels(b, photo));
}

namespace {

TBitmap32 ReferenceReflect(const TBitmap32 &photo, int r, int background, int L)
{
    const int W = photo.Width(), H = photo.Height();
    // A negative height means a third of the photo (H = 15 gives 5), and a height above H is
    // capped at H, so 40 with H = 15 becomes 15.
    if (r < 0)
        r = H / 3;
    if (r > H)
        r = H;
    // The canvas gains r rows under the photo, all filled with the background colour.
    TBitmap32 C(W, H + r);
    C.Clear(Pixel(background));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            *C.PixelPtr(x, y) = photo.Pixel(x, y) | 0xFF000000u;
    // Rows H − 1 up to H − r are mirrored: row s lands at H + (H − 1 − s), so the photo's bottom
    // row sits just under the join; with r = 0 the loop never runs and the division by r is not
    // reached.
    for (int s = H - 1; s >= H - r; --s)
        for (int x = 0; x < W; ++x) {
            const int A = 255; // the photo's picture reads as opaque
            // With A = 255 the subtraction is zero; for H = 15, r = 5, L = 220, row s = 14 gives 4
            // × 220 / 5 = 176, and row s = 10 gives 0 and keeps the background.
            const int v = (s - (H - r)) * L / r - (255 - A);
            // Only the low 8 bits are used as alpha, so levels above 255 wrap: L = 700, r = 5, s =
            // 14 gives 560, which draws at 560 & 0xFF = 48.
            if (v > 0)
                *C.PixelPtr(x, H + (H - 1 - s)) = Over(photo.Pixel(x, s), v & 0xFF, C.Pixel(x, H + (H - 1 - s)));
        }
    return C;
}

} // namespace

// The heights cover the default −1, zero, a full height of 15 and a height of 40 that gets capped;
// the levels run from below 255 to well above it.
TEST(Reflect, HeightsAndLevelsAgainstTheRule)
{
    const TBitmap32 photo = RandomBitmap(11, 15, 6);
    for (int r : {-1, 0, 1, 4, 15, 40})
        for (int level : {170, 220, 250, 300, 700}) {
            TBitmap32 b = Copy(photo);
            ReflectEffect(b, r, 0x204060, level);
            ASSERT_TRUE(SamePixels(b, ReferenceReflect(photo, r, 0x204060, level))) << r << " " << level;
        }
}

TEST(Reflect, HeightZeroKeepsThePhotoAndFullHeightMirrorsIt)
{
    // The photo is made opaque first, so height zero can be compared with it unchanged.
    const TBitmap32 photo = Opaque(RandomBitmap(9, 10, 8));
    TBitmap32 b = Copy(photo);
    ReflectEffect(b, 0, 0xFFFFFF, 220);
    EXPECT_TRUE(SamePixels(b, photo));
    b.Assign(photo);
    // A level of 2550 is 255 × 10, spread over 10 rows.
    ReflectEffect(b, 10, 0, 255 * 10);
    ASSERT_EQ(b.Height(), 20);
    // Level 2550 over 10 rows: row j below the join has alpha low 8 bits of 255 × (9 − j).
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(ReflectAlpha(9 - j, 10, 10, 2550, 255), (255 * (9 - j)) & 0xFF);
    // Position 5 gives 5 × 220 / 10 = 110, and 110 − (255 − 0) is negative, so the alpha is 0.
    EXPECT_EQ(ReflectAlpha(5, 10, 10, 220, 0), 0);
    // Position 9 gives 9 × 220 / 10 = 198, less 255 − 100 = 155, which leaves 43.
    EXPECT_EQ(ReflectAlpha(9, 10, 10, 220, 100), 198 - 155);
}

namespace {

// The out-focus as the rule reads: every blurred copy made afresh from the
// source, copied through elliptic clips one after the other.
bool ReferenceOutFocus(const TBitmap32 &source, TBitmap32 &target, int cx, int cy, int rho, int k, int *passes)
{
    // e is k / 5 truncated: k = 100 gives 20, k = 35 gives 7, k = 9 gives 1 and k = 4 gives 0.
    const int e = k * 20 / 100;
    TBitmap32 I = Copy(source);
    ApplyEffect(I, 3, e - 2, 0, 0, 1);
    *passes = std::max(e - 1, 0);
    struct R {
        int l, t, r, b;
    } rect{cx - rho, cy - rho, cx + rho, cy + rho};
    R clip = rect;
    auto copyThrough = [&](const TBitmap32 &from, const R &c) {
        for (int y = 0; y < I.Height(); ++y)
            for (int x = 0; x < I.Width(); ++x)
                if (InEllipse(c.l, c.t, c.r, c.b, x, y))
                    *I.PixelPtr(x, y) = from.Pixel(x, y);
    };
    // Step i copies a fresh blur with value e − i − 3 through the previous step's box and then the
    // plain source through the current one, so each blur survives only in the ring between the two
    // boxes; the clip always trails rect by one shrink.
    for (int i = 0; i <= e - 2; ++i) {
        TBitmap32 J = Copy(source);
        ApplyEffect(J, 3, e - i - 3, 0, 0, 1);
        *passes += std::max(e - i - 2, 0);
        copyThrough(J, clip);
        const R remembered = rect;
        // The box shrinks by i on each side, so after step i the total shrink is 0 + 1 + … + i.
        rect = {rect.l + i, rect.t + i, rect.r - i, rect.b - i};
        // An empty box ends the effect with target untouched; with e = 20 the shrink reaches 171,
        // so a radius up to 171 runs out while 172 still leaves a box.
        if (rect.l >= rect.r || rect.t >= rect.b)
            return false;
        clip = remembered;
        copyThrough(source, clip);
    }
    target.Assign(I);
    return true;
}

} // namespace

TEST(OutFocus, EllipseRowsHoldExactlyThePixelsInTheEllipse)
{
    std::mt19937 gen(9);
    for (int n = 0; n < 300; ++n) {
        // The boxes start at negative and positive coordinates, and widths or heights of 0 are
        // included because gen() % 30 can be 0.
        const int l = int(gen() % 40) - 20, t = int(gen() % 40) - 20;
        const int r = l + int(gen() % 30), b = t + int(gen() % 30);
        for (int y = t - 2; y < b + 2; ++y) {
            const TEllipseSpan span = EllipseRow(l, t, r, b, y);
            // The half-open span from First up to Last must hold exactly the pixels InEllipse
            // accepts, checked two pixels past every side.
            for (int x = l - 2; x < r + 2; ++x)
                ASSERT_EQ(x >= span.First && x < span.Last, InEllipse(l, t, r, b, x, y))
                    << l << "," << t << "," << r << "," << b << " at " << x << "," << y;
        }
    }
}

TEST(OutFocus, OneChainOfPassesGivesTheRingsOfTheRule)
{
    const struct {
        int w, h, cx, cy, rho, k;
    } cases[] = {{40, 30, 20, 15, 18, 20},  {40, 30, 20, 15, 40, 35}, {45, 38, 10, 30, 25, 60},
                 {30, 30, -5, 12, 60, 100}, {33, 27, 16, 13, 200, 100}, {20, 20, 10, 10, 3, 10},
                 {25, 21, 12, 10, 9, 15}};
    for (const auto &c : cases) {
        const TBitmap32 source = RandomBitmap(c.w, c.h, unsigned(c.k + c.rho));
        TBitmap32 expected = Copy(source);
        int literalPasses = 0;
        const bool literalDone = ReferenceOutFocus(source, expected, c.cx, c.cy, c.rho, c.k, &literalPasses);
        // The target starts as 2 × 2, so a successful call has to give it the source's size.
        TBitmap32 target = Uniform(2, 2, 0);
        EXPECT_EQ(OutFocusEffect(source, target, c.cx, c.cy, c.rho, c.k), literalDone);
        if (literalDone) {
            EXPECT_TRUE(SamePixels(target, expected)) << c.w << "x" << c.h << " " << c.rho << " " << c.k;
        }
        // In place, as the replay runs it.
        TBitmap32 inPlace = Copy(source);
        // Source and target are the same bitmap here; when the ellipse runs out the test expects
        // the picture left as the source.
        OutFocusEffect(inPlace, inPlace, c.cx, c.cy, c.rho, c.k);
        EXPECT_TRUE(SamePixels(inPlace, literalDone ? expected : source));
    }
}

TEST(OutFocus, LowBlurChangesNothingAndTheEllipseCanRunOut)
{
    const TBitmap32 source = RandomBitmap(40, 30, 11);
    // k = 0, 4 and 9 give e = 0, 0 and 1, where the ring loop takes no step; the test expects the
    // picture unchanged.
    for (int k : {0, 4, 9}) {
        TBitmap32 target = Copy(source);
        EXPECT_TRUE(OutFocusEffect(source, target, 20, 15, 5, k));
        EXPECT_TRUE(SamePixels(target, source)) << k;
    }
    // e = 20 shrinks by 0 + 1 + … + 18 = 171 on every side: radius 150 runs out.
    TBitmap32 target = Uniform(3, 3, 0x12345678);
    std::vector<int> positions;
    EXPECT_FALSE(OutFocusEffect(source, target, 20, 15, 150, 100, [&](int p) { positions.push_back(p); }));
    // A run that fails leaves the target as it was, even one of another size.
    EXPECT_TRUE(SamePixels(target, Uniform(3, 3, 0x12345678)));
    // Progress still ends at 100 when the ellipse runs out.
    EXPECT_EQ(positions.back(), 100);
    EXPECT_FALSE(OutFocusEffect(source, target, 20, 15, 171, 100));
    EXPECT_TRUE(OutFocusEffect(source, target, 20, 15, 172, 100));
    // The test expects a centre at 1 << 29 to be refused with invalid_argument rather than run.
    EXPECT_THROW(OutFocusEffect(source, target, 1 << 29, 0, 10, 50), std::invalid_argument);
}

TEST(MosaicArea, RectangleGetsTheWholePhotosMosaic)
{
    const TBitmap32 photo = RandomBitmap(31, 26, 12);
    // The expected mosaic is made once from the whole photo, so every rectangle must take that
    // picture's pixels and not a mosaic of its own area.
    const TBitmap32 mosaic = Effect(photo, 7, 6);
    for (const TRecordRect &r : {TRecordRect{3, 4, 20, 19}, TRecordRect{0, 0, 31, 26}, TRecordRect{29, 25, 31, 26},
                                 TRecordRect{-5, -5, 7, 40}}) {
        TBitmap32 b = Copy(photo);
        MosaicArea(b, r);
        TBitmap32 expected = Copy(photo);
        // The expected area is the rectangle clipped to the 31 × 26 photo.
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, 26); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, 31); ++x)
                *expected.PixelPtr(x, y) = mosaic.Pixel(x, y);
        EXPECT_TRUE(SamePixels(b, expected)) << r.Left << "," << r.Top;
    }
    // The test expects MosaicRect to order the two corners and clamp them to the given size: (−4,
    // 50) and (300, −1) in 200 × 100 give (0, 0, 200, 50).
    const TRecordRect dragged = MosaicRect(QPoint(120, 80), QPoint(20, 10), 200, 100);
    EXPECT_EQ(dragged, (TRecordRect{20, 10, 120, 80}));
    EXPECT_EQ(MosaicRect(QPoint(-4, 50), QPoint(300, -1), 200, 100), (TRecordRect{0, 0, 200, 50}));
}

TEST(Textures, OldPictureOptionsColourThenOverlay)
{
    const TBitmap32 photo = RandomBitmap(16, 12, 13);
    const TBitmap32 clear = Uniform(4, 3, 0);
    TBitmap32 b = Copy(photo);
    // A fully transparent texture adds nothing, so option 0 leaves the photo, made opaque.
    ApplyOldPictureTexture(b, clear, 0);
    EXPECT_TRUE(SamePixels(b, Opaque(photo)));
    b.Assign(photo);
    ApplyOldPictureTexture(b, clear, 2);
    // Option 2 is expected to match effect 31 with value 35, and option 1 effect 24 with value 0.
    EXPECT_TRUE(SamePixels(b, Opaque(Effect(photo, 31, 35))));
    b.Assign(photo);
    ApplyOldPictureTexture(b, clear, 1);
    EXPECT_TRUE(SamePixels(b, Opaque(Effect(photo, 24, 0))));
    // An opaque texture covers the photo, stretched to its size.
    b.Assign(photo);
    // The 4 × 3 texture is uniform, so the stretch to 16 × 12 shows only in the size of what it
    // covers.
    ApplyOldPictureTexture(b, Uniform(4, 3, Color32(10, 200, 30)), 2);
    EXPECT_TRUE(SamePixels(b, Uniform(16, 12, Color32(10, 200, 30))));
}

TEST(Textures, PaperLaysAFaintTextureThenBrightens)
{
    const TBitmap32 photo = Uniform(10, 8, Color32(100, 50, 200));
    TBitmap32 b = Copy(photo);
    // A transparent texture lays nothing down, so only effect 28 with 20 is left.
    ApplyPaperTexture(b, Uniform(5, 4, Color32(0, 0, 0, 0)));
    EXPECT_TRUE(SamePixels(b, Effect(photo, 28, 20)));
    // White at alpha 255 becomes 77 at alpha 102 over the photo.
    b.Assign(photo);
    ApplyPaperTexture(b, Uniform(5, 4, Color32(255, 255, 255)));
    // Red is round((77 × 102 + 100 × 153) / 255) = 91, so the test expects 111 within 1 once 20 is
    // added.
    const TColor32 laid = Over(Color32(77, 77, 77), 102, Color32(100, 50, 200));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const TColor32 c = b.Pixel(x, y);
            EXPECT_NEAR(RedComponent(c), RedComponent(laid) + 20, 1);
            EXPECT_NEAR(GreenComponent(c), GreenComponent(laid) + 20, 1);
            EXPECT_NEAR(BlueComponent(c), BlueComponent(laid) + 20, 1);
        }
    TBitmap32 empty;
    // The test expects an empty photo to stay empty rather than throw.
    ApplyPaperTexture(empty, Uniform(5, 4, Color32(255, 255, 255)));
    EXPECT_TRUE(empty.Empty());
}
