/*
 * Holds the twelve slider filters and turns their slider values into preview values and record
 * values. It also writes, replays and tracks sub-kind 0 filter records. On replay,
 * ApplyFilterRecord checks the stored name first and falls back to the effect index. It seeds
 * effect 1 from the photo, so the same record on the same pixels draws the same noise.
 */
#include "effects/FilterRecords.h"

#include "effects/ApplyEffect.h"
#include "effects/WaterColor.h"
#include "history/OpRecord.h"
#include "i18n/Translation.h"

#include <cstring>

namespace {

// These are indices into FilterRows and must follow the order of its entries.
constexpr int RowChroma = 3, RowSharp = 5, RowBlur = 6, RowEmboss = 11;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    // Folds v into h, then multiplies by an odd constant; multiplying by an odd number modulo 2^64
    // loses no information.
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ULL;
}

} // namespace

const std::array<TFilterRow, 12> &FilterRows()
{
    static const std::array<TFilterRow, 12> rows = {{
        {"brightness_Slider", N_("밝기"), -50, 50, 0, 28, "Button16", "Brightness", false},
        {"contrast_Slider", N_("대비"), -50, 50, 0, 29, "Button20", "Contrast", true},
        {"Colortone_Slider", N_("색조"), -150, 150, 0, 33, "Button21", "ColorTone", true},
        {"chroma_Slider", N_("채도"), 0, 499, 245, 26, "Button22", "Chroma", true},
        {"SplitBlur_Slider", N_("분열흐림"), 0, 30, 0, 4, "Button30", "SplitBlur", false},
        {"sharp_Slider", N_("선명하게"), 0, 100, 0, 27, "Button24", "Sharp", false},
        {"blur_Slider", N_("흐리게"), 0, 50, 0, 3, "Button26", "Blur", false},
        {"Noise_Slider", N_("노이즈"), 0, 1000, 0, 1, "Button23", "Noise", true},
        {"Poster_Slider", N_("포스터"), 1, 255, 1, 5, "Button25", "Poster", true},
        {"BBoshasi_Slider", N_("뽀샤시"), 0, 100, 0, 32, "Button27", "BBoshasi", false},
        {"Tile_Slider", N_("타일"), 1, 16, 1, 25, "Button28", "Tile", true},
        {"Emboss_Slider", N_("엠보싱"), 0, 50, 0, 11, "Button29", "Emboss", false},
    }};
    return rows;
}

std::optional<int> FilterPreviewValue(int row, int v)
{
    switch (row) {
    case RowChroma: return v == 499 ? 549 : v;
    case RowSharp: return v == 100 ? 110 : v;
    // A blur slider value of 0 becomes −1, and 1 becomes 0.
    case RowBlur: return v - 1;
    case RowEmboss:
        // An emboss of 0 gives no preview value, while the record mapping keeps 0 as 0.
        if (v == 0)
            return std::nullopt;
        return v == 50 ? 60 : v;
    default: return v;
    }
}

int FilterRecordValue(int row, int v)
{
    switch (row) {
    case RowChroma: return v == 499 ? 549 : v;
    case RowSharp: return v == 100 ? 120 : v;
    case RowBlur: return v - 1;
    case RowEmboss: return v == 50 ? 70 : v;
    default: return v;
    }
}

QString FilterRecordText(int effect, const QString &name, int value1, int value2, int value3)
{
    TOpRecord record(rkFilter, 0);
    record.Set("AIndex", effect).Set("AFilterName", name).Set("AValue1", value1).Set("AValue2", value2).Set("AValue3",
                                                                                                         value3);
    return record.ToString();
}

std::uint64_t FilterNoiseSeed(const TBitmap32 &picture, int listPosition)
{
    // The seed starts from the list position and the size, with the width packed into the high 32
    // bits and the height into the low 32 bits.
    std::uint64_t h = Mix(Mix(0x6E6F697365ULL, std::uint64_t(listPosition)),
                          (std::uint64_t(std::uint32_t(picture.Width())) << 32) | std::uint32_t(picture.Height()));
    const std::size_t pixels = std::size_t(picture.Width()) * std::size_t(picture.Height());
    const TColor32 *bits = picture.Bits();
    std::size_t i = 0;
    // Pixels are read two at a time as one 64-bit word. For 9 pixels that makes four pairs, and
    // pixel 8 is mixed on its own below.
    for (; i + 1 < pixels; i += 2) {
        std::uint64_t pair;
        std::memcpy(&pair, bits + i, sizeof pair);
        h = Mix(h, pair);
    }
    if (i < pixels)
        h = Mix(h, bits[i]);
    return h ^ (h >> 31);
}

int FilterRowReplacedBy(int effect)
{
    const auto &rows = FilterRows();
    for (int row = 0; row < int(rows.size()); ++row)
        if (rows[row].Effect == effect && row != RowChroma)
            return row;
    return -1;
}

void StartFilter(TFilterList &list, const QString &AFiltername, int AType, int AValue1, int AValue2, int AValue3)
{
    const TFilterItem item{AFiltername, AType, AValue1, AValue2, AValue3};
    // A name already in the list, compared without regard to case, is overwritten in place rather
    // than added again.
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetFilterItem(i).FilterName.compare(AFiltername, Qt::CaseInsensitive) == 0) {
            list.SetFilterItem(i, item);
            return;
        }
    list.AddItem(AFiltername, AType, AValue3, AValue2, AValue1);
}

TImageLayer *ApplyFilterRecord(const TOpRecord &record, TReplayContext &context)
{
    const QString name = record.Text("AFilterName");
    const int effect = record.Int("AIndex");
    TBitmap32 &photo = context.View.Bitmap();
    if (name == QLatin1String("WaterColor")) {
        WaterColorEffect(photo, record.Int("AValue1"));
        return nullptr;
    }
    if (name == QLatin1String("DryBrush")) {
        ApplyEffect(photo, effect, 0, 0, 0, 1);
        return nullptr;
    }
    // Only effect 1 gets a seed. It is taken from the photo before the filter runs and from the
    // record's place in the replay.
    const std::uint64_t seed = effect == 1 ? FilterNoiseSeed(photo, context.RecordIndex) : 0;
    ApplyEffect(photo, effect, record.Int("AValue1"), record.Int("AValue2"), record.Int("AValue3"), 1, seed);
    return nullptr;
}

void RegisterFilterAppliers(TApplierTable &table)
{
    table.Register(rkFilter, 0, ApplyFilterRecord);
}
