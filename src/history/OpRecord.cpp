/*
 * Converts operation records to and from their one-line text, driven entirely by the record
 * layouts. A record reads as its kind name, a blank, then parenthesised groups joined by "|": an
 * optional sub-kind group comes first, fields inside a group are separated by commas, and a
 * rectangle is two groups joined by "-". Parsing runs in two passes: TReader::Groups cuts the text
 * into raw groups, then Group and Value convert each one against the layout's field types. Any
 * failure goes through ERecordParse, which quotes the record. ToString writes the same form, and
 * the accessors find a field's slot by walking the layout in the order FValues is stored.
 */
#include "history/OpRecord.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Ends each line of an ftLines field. EscapeLine keeps it from occurring inside a line, so the
// reader can split on it.
const QString LineMarker = QStringLiteral("#1310*");

// Text values keep whatever they hold: the characters the reader takes as
// structure are written as %XX. Texts without them are written unchanged.
struct TEscape {
    QChar Char;
    const char *Code;
};
// These are the characters the reader treats as structure: parentheses and "|" delimit groups,
// commas separate fields, and CR/LF would break the one-line record. "%" is escaped too, so a
// literal "%" followed by two characters cannot read back as a code.
const TEscape Escapes[] = {{u'%', "%25"}, {u'(', "%28"}, {u')', "%29"}, {u'|', "%7C"},
                           {u',', "%2C"}, {u'\r', "%0D"}, {u'\n', "%0A"}};

QString EscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Linear scan of the table for each character. The characters in the table are distinct,
        // so at most one entry matches.
        const TEscape *hit = nullptr;
        for (const TEscape &e : Escapes)
            if (e.Char == c)
                hit = &e;
        if (hit)
            out += QLatin1String(hit->Code);
        else
            out += c;
    }
    return out;
}

QString EscapeLine(const QString &line)
{
    QString out = EscapeText(line);
    // The marker contains none of the escaped characters, so it survives EscapeText unchanged and
    // would otherwise split the line on reading. Writing its "#" as %23 breaks it up, and
    // UnescapeText turns %23 back into "#". Example: the line "a#1310*b" is written "a%231310*b".
    out.replace(LineMarker, QStringLiteral("%23") + LineMarker.mid(1));
    return out;
}

// Undoes EscapeText; a "%" that starts none of our codes stays as it is.
QString UnescapeText(const QString &text)
{
    // A text with no "%" cannot hold a code, so it is returned as it is.
    if (!text.contains(u'%'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A code needs two characters after the "%". Near the end of the text, a "%" is copied
        // literally: "50%" stays "50%".
        if (text[i] == u'%' && i + 2 < text.size()) {
            // Uppercasing lets lowercase hex also decode: "%7c" reads as "|".
            const QString code = text.mid(i, 3).toUpper();
            QChar decoded;
            if (code == QLatin1String("%23"))
                decoded = u'#';
            for (const TEscape &e : Escapes)
                if (code == QLatin1String(e.Code))
                    decoded = e.Char;
            // A null QChar means no code matched. The "%" is then copied, and the loop continues
            // with the next character.
            if (!decoded.isNull()) {
                out += decoded;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString FormatScale(double scale)
{
    // The C locale always writes "." as the decimal point. 'g' with 15 digits drops trailing
    // zeros: 1.5 gives "1.5".
    return QLocale::c().toString(scale, 'g', 15);
}

// The text between one pair of parentheses. For a "(…)-(…)" pair, IsPair is set and Second holds
// the second part.
struct TRawGroup {
    QString First;
    QString Second;
    bool IsPair = false;
};

class TReader {
public:
    // Only a reference to the text is kept, so the reader must not outlive the string it was
    // given.
    explicit TReader(const QString &record) : FRecord(record) {}

    [[noreturn]] void Fail(const QString &reason) const { throw ERecordParse(FRecord, reason); }

    // Example: "(1,2)|(3,4)-(5,6)" gives two groups, the second a pair. An empty rest fails
    // because no "(" is found.
    std::vector<TRawGroup> Groups(const QString &rest) const
    {
        std::vector<TRawGroup> groups;
        qsizetype pos = 0;
        while (true) {
            TRawGroup group;
            group.First = Parenthesised(rest, pos);
            if (rest.mid(pos, 2) == QLatin1String("-(")) {
                ++pos;
                group.Second = Parenthesised(rest, pos);
                group.IsPair = true;
            }
            groups.push_back(group);
            // The text must end right after a group. A trailing "|" leads to a failure when the
            // next group is expected.
            if (pos == rest.size())
                return groups;
            if (rest[pos] != u'|')
                Fail(QStringLiteral("expected \"|\" after group %1").arg(groups.size()));
            ++pos;
        }
    }

    // The hand check accepts only an optional "-" followed by at least one digit, so "", "-", "+5"
    // and " 5" all fail. Capping the text at 12 characters keeps toLongLong in range, which leaves
    // the int range check as the only overflow test. Example: "-2147483649" parses but lies below
    // the int minimum, so it fails.
    int Integer(const QString &text, const char *field) const
    {
        const qsizetype start = text.startsWith(u'-') ? 1 : 0;
        bool digits = text.size() > start;
        for (qsizetype i = start; i < text.size() && digits; ++i)
            digits = text[i] >= u'0' && text[i] <= u'9';
        bool ok = false;
        const qlonglong value = digits && text.size() <= 12 ? text.toLongLong(&ok) : 0;
        if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Fail(QStringLiteral("%1 is not an integer: %2").arg(QLatin1String(field), QuoteRecord(text)));
        return int(value);
    }

    // A single-field group is not split on commas, so "1,5" reaches here and reads as 1.5. Zero,
    // negative, infinite and NaN values fail, as they do in Set(double).
    double Scale(const QString &text, const char *field) const
    {
        QString dotted = text;
        dotted.replace(u',', u'.');
        bool ok = false;
        const double value = QLocale::c().toDouble(dotted, &ok);
        if (!ok || !std::isfinite(value) || value <= 0)
            Fail(QStringLiteral("%1 is not a scale: %2").arg(QLatin1String(field), QuoteRecord(text)));
        return value;
    }

    // The count must match exactly: "1,2,3" fails where 2 values are needed.
    QStringList Split(const QString &text, int count, const char *field) const
    {
        const QStringList parts = text.split(u',');
        if (parts.size() != count)
            Fail(QStringLiteral("%1 needs %2 values: %3").arg(QLatin1String(field)).arg(count).arg(QuoteRecord(text)));
        return parts;
    }

    TFieldValue Value(const TFieldLayout &entry, const QString &text) const
    {
        // ftRect never reaches here, because Group handles it; the Fail after the switch covers
        // it.
        switch (entry.Type) {
        case ftInt:
            return Integer(text, entry.Name);
        case ftText:
            return UnescapeText(text);
        case ftLines: {
            // Each line is followed by the marker, so the last piece is empty and is dropped:
            // "a#1310*b#1310*" reads as "a","b". An empty text reads as no lines. A text without a
            // final marker keeps its last piece.
            QStringList lines = text.split(LineMarker);
            if (lines.last().isEmpty())
                lines.removeLast();
            for (QString &line : lines)
                line = UnescapeText(line);
            return lines;
        }
        case ftScale:
            return Scale(text, entry.Name);
        case ftFlagOne:
            // Only 1 reads as on for ftFlagOne, and only 0 for ftFlagZero. Any other integer, such
            // as 2, reads as off for both.
            return Integer(text, entry.Name) == 1;
        case ftFlagZero:
            return Integer(text, entry.Name) == 0;
        case ftPoints: {
            QVector<QPoint> points;
            if (text.isEmpty())
                return points;
            // Example: "1,2*3,4*" loses its last "*" and splits into "1,2" and "3,4". A lone "*"
            // leaves one empty item, which fails in Split.
            if (!text.endsWith(u'*'))
                Fail(QStringLiteral("%1 does not end with \"*\"").arg(QLatin1String(entry.Name)));
            const QStringList items = text.left(text.size() - 1).split(u'*');
            for (const QString &item : items) {
                const QStringList xy = Split(item, 2, entry.Name);
                points.append(QPoint(Integer(xy[0], entry.Name), Integer(xy[1], entry.Name)));
            }
            return points;
        }
        case ftColor: {
            const QStringList rgb = Split(text, 3, entry.Name);
            int color = 0;
            // Channels are shifted by 0, 8 and 16 bits: (1,2,3) gives 1 + 512 + 196608 = 197121.
            for (int i = 0; i < 3; ++i) {
                const int c = Integer(rgb[i], entry.Name);
                if (c < 0 || c > 255)
                    Fail(QStringLiteral("%1 has a colour value outside 0..255: %2").arg(QLatin1String(entry.Name)).arg(c));
                color |= c << (8 * i);
            }
            return color;
        }
        case ftRect:
            break;
        }
        Fail(QStringLiteral("%1 has no single value").arg(QLatin1String(entry.Name)));
    }

    void Group(const TGroupLayout &entry, const TRawGroup &raw, std::vector<TFieldValue> &values) const
    {
        const TFieldLayout &first = entry.front();
        // A rectangle takes the whole group pair for its one field. Any other field type given a
        // pair fails.
        if (first.Type == ftRect) {
            if (!raw.IsPair)
                Fail(QStringLiteral("%1 is not a rectangle \"(l,t)-(r,b)\"").arg(QLatin1String(first.Name)));
            const QStringList a = Split(raw.First, 2, first.Name), b = Split(raw.Second, 2, first.Name);
            values.push_back(TRecordRect{Integer(a[0], first.Name), Integer(a[1], first.Name),
                                         Integer(b[0], first.Name), Integer(b[1], first.Name)});
            return;
        }
        if (raw.IsPair)
            Fail(QStringLiteral("%1 is not a rectangle").arg(QLatin1String(first.Name)));
        // A group of one field gets its whole text, commas included, without splitting.
        if (entry.size() == 1) {
            values.push_back(Value(first, raw.First));
            return;
        }
        // Splitting on commas means a field whose text holds commas, such as points, reads back
        // only as the sole field of its group.
        const QStringList parts = Split(raw.First, int(entry.size()), first.Name);
        for (std::size_t i = 0; i < entry.size(); ++i)
            values.push_back(Value(entry[i], parts[qsizetype(i)]));
    }

private:
    // Groups do not nest: the content runs to the first ")", which escaped text never contains,
    // and pos moves past that ")".
    QString Parenthesised(const QString &rest, qsizetype &pos) const
    {
        if (pos >= rest.size() || rest[pos] != u'(')
            Fail(QStringLiteral("expected \"(\" at column %1").arg(pos + 1));
        const qsizetype close = rest.indexOf(u')', pos + 1);
        if (close < 0)
            Fail(QStringLiteral("a group has no \")\""));
        const QString content = rest.mid(pos + 1, close - pos - 1);
        pos = close + 1;
        return content;
    }

    const QString &FRecord;
};

// Inverse of TReader::Value. std::get throws std::bad_variant_access if the stored alternative
// does not match the layout type; the setters keep them matching through FieldIndex.
QString FormatValue(const TFieldLayout &entry, const TFieldValue &value)
{
    switch (entry.Type) {
    case ftInt:
        return QString::number(std::get<int>(value));
    case ftText:
        return EscapeText(std::get<QString>(value));
    case ftLines: {
        QString out;
        for (const QString &line : std::get<QStringList>(value))
            out += EscapeLine(line) + LineMarker;
        return out;
    }
    case ftScale:
        return FormatScale(std::get<double>(value));
    case ftFlagOne:
        return QLatin1String(std::get<bool>(value) ? "1" : "0");
    case ftFlagZero:
        // ftFlagZero writes the inverse: on is "0".
        return QLatin1String(std::get<bool>(value) ? "0" : "1");
    case ftPoints: {
        QString out;
        for (const QPoint &p : std::get<QVector<QPoint>>(value))
            out += QStringLiteral("%1,%2*").arg(p.x()).arg(p.y());
        return out;
    }
    case ftColor: {
        const int c = std::get<int>(value);
        return QStringLiteral("%1,%2,%3").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
    }
    case ftRect: {
        const TRecordRect r = std::get<TRecordRect>(value);
        // ToString adds the outer parentheses, so {1,2,3,4} becomes "(1,2)-(3,4)".
        return QStringLiteral("%1,%2)-(%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    }
    return {};
}

// These defaults fill a new record. ToString also compares against them to decide which optional
// groups to leave out.
TFieldValue DefaultValue(TFieldType type)
{
    switch (type) {
    case ftText:
        return QString();
    case ftLines:
        return QStringList();
    case ftScale:
        return 1.0;
    case ftFlagOne:
    case ftFlagZero:
        return false;
    case ftPoints:
        return QVector<QPoint>();
    case ftRect:
        return TRecordRect();
    case ftInt:
    case ftColor:
        break;
    }
    return 0;
}

} // namespace

TRecordRect RoundInward(const QRectF &rect)
{
    // Far beyond any photo, a coordinate still converts without overflow.
    const auto whole = [](double value) {
        if (std::isnan(value))
            return 0;
        return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    };
    // Rounding inward: left 1.2 and right 10.8 become 2 and 10. NaN becomes 0.
    return {whole(std::ceil(rect.left())), whole(std::ceil(rect.top())), whole(std::floor(rect.right())),
            whole(std::floor(rect.bottom()))};
}

QString QuoteRecord(const QString &text)
{
    constexpr qsizetype Shown = 100;
    qsizetype shown = std::min(text.size(), Shown);
    // A pair of UTF-16 halves is shown whole or not at all.
    if (shown < text.size() && shown > 0 && text[shown - 1].isHighSurrogate())
        --shown;
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            out += QLatin1String("\\0");
        else if (c < 0x20 || c == 0x7F)
            out += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    out += u'"';
    if (shown < text.size())
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

ERecordParse::ERecordParse(const QString &record, const QString &reason)
    : std::runtime_error(QStringLiteral("cannot read %1: %2").arg(QuoteRecord(record), reason).toStdString()),
      FRecord(record)
{
}

const TRecordLayout &RecordLayout(TRecordKind kind, int subKind)
{
    for (const TRecordLayout &layout : RecordLayouts())
        if (layout.Kind == kind && layout.SubKind == subKind)
            return layout;
    throw std::invalid_argument(
        QStringLiteral("no record kind \"%1\" with sub-kind %2").arg(RecordKindName(kind)).arg(subKind).toStdString());
}

// Example: "name (1)|(2)" gives "name". A text with no blank gives an empty string, which Parse
// rejects.
QString RecordKindText(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.left(blank);
}

TOpRecord::TOpRecord(TRecordKind kind, int subKind) : TOpRecord(RecordLayout(kind, subKind)) {}

TOpRecord::TOpRecord(const TRecordLayout &layout) : FLayout(&layout)
{
    // Groups are flattened into one value per field in layout order. FieldIndex and ToString rely
    // on this order.
    for (const TGroupLayout &group : layout.Groups)
        for (const TFieldLayout &field : group)
            FValues.push_back(DefaultValue(field.Type));
}

TOpRecord TOpRecord::Parse(const QString &text)
{
    TReader reader(text);
    // The length check runs before any scanning of the text.
    if (text.size() > MaxRecordLength)
        reader.Fail(QStringLiteral("it is longer than %1 characters").arg(MaxRecordLength));
    const QString name = RecordKindText(text);
    if (name.isEmpty())
        reader.Fail(QStringLiteral("no kind name followed by a blank"));
    // Kinds with sub-kinds have several layouts under the same name. Here any one of them is
    // enough, and the sub-kind group then picks the exact layout.
    const TRecordLayout *any = nullptr;
    for (const TRecordLayout &layout : RecordLayouts())
        if (RecordKindName(layout.Kind) == name)
            any = &layout;
    if (!any)
        reader.Fail(QStringLiteral("unknown record kind %1").arg(QuoteRecord(name)));
    std::vector<TRawGroup> raw = reader.Groups(text.mid(name.size() + 1));
    const TRecordLayout *layout = any;
    if (any->SubKind >= 0) {
        // Groups always returns at least one group or fails, so front() exists here.
        if (raw.front().IsPair)
            reader.Fail(QStringLiteral("the sub-kind is not a single value"));
        const int subKind = reader.Integer(raw.front().First, "sub-kind");
        layout = nullptr;
        for (const TRecordLayout &candidate : RecordLayouts())
            if (candidate.Kind == any->Kind && candidate.SubKind == subKind)
                layout = &candidate;
        if (!layout)
            reader.Fail(QStringLiteral("unknown sub-kind %1").arg(subKind));
        raw.erase(raw.begin());
    }
    const std::size_t required = layout->Groups.size() - std::size_t(layout->OptionalGroups);
    // Example: 3 layout groups, 1 of them optional, accept 2 or 3 groups. A record with 4 fails
    // with "4 groups where 2 to 3 are expected".
    if (raw.size() < required || raw.size() > layout->Groups.size()) {
        const QString expected = required == layout->Groups.size()
                                     ? QString::number(required)
                                     : QStringLiteral("%1 to %2").arg(required).arg(layout->Groups.size());
        reader.Fail(QStringLiteral("%1 groups where %2 are expected").arg(raw.size()).arg(expected));
    }
    // Optional groups the record lacks keep the defaults of a new record.
    TOpRecord record(*layout);
    std::vector<TFieldValue> values;
    for (std::size_t i = 0; i < raw.size(); ++i)
        reader.Group(layout->Groups[i], raw[i], values);
    // Parsed values overwrite the front of the defaults, so optional groups the record lacks keep
    // their default values.
    std::copy(values.begin(), values.end(), record.FValues.begin());
    return record;
}

QString TOpRecord::ToString() const
{
    QString out = RecordKindName(FLayout->Kind) + u' ';
    if (FLayout->SubKind >= 0)
        out += QStringLiteral("(%1)|").arg(FLayout->SubKind);
    std::size_t written = FLayout->Groups.size();
    std::size_t end = FValues.size();
    // Groups are dropped from the end only while every field holds its default, stopping at the
    // first group that does not. A default optional group before a non-default one is still
    // written, because its position must be kept.
    for (int optional = 0; optional < FLayout->OptionalGroups; ++optional) {
        const TGroupLayout &group = FLayout->Groups[written - 1];
        const std::size_t begin = end - group.size();
        bool defaults = true;
        for (std::size_t f = 0; f < group.size(); ++f)
            defaults = defaults && FValues[begin + f] == DefaultValue(group[f].Type);
        if (!defaults)
            break;
        --written;
        end = begin;
    }
    std::size_t v = 0;
    for (std::size_t g = 0; g < written; ++g) {
        if (g > 0)
            out += u'|';
        out += u'(';
        const TGroupLayout &group = FLayout->Groups[g];
        for (std::size_t f = 0; f < group.size(); ++f, ++v) {
            if (f > 0)
                out += u',';
            out += FormatValue(group[f], FValues[v]);
        }
        out += u')';
    }
    return out;
}

// Walks the layout in the same order as FValues and returns the first field with the name. The two
// flag types match each other, since both are stored as bool.
std::size_t TOpRecord::FieldIndex(const char *field, TFieldType type) const
{
    std::size_t v = 0;
    for (const TGroupLayout &group : FLayout->Groups)
        for (const TFieldLayout &entry : group) {
            if (std::strcmp(entry.Name, field) == 0) {
                const auto isFlag = [](TFieldType t) { return t == ftFlagOne || t == ftFlagZero; };
                if (entry.Type != type && !(isFlag(entry.Type) && isFlag(type)))
                    throw std::invalid_argument(QStringLiteral("field %1 of \"%2\" has another type")
                                                    .arg(QLatin1String(field), RecordKindName(FLayout->Kind))
                                                    .toStdString());
                return v;
            }
            ++v;
        }
    throw std::invalid_argument(QStringLiteral("record \"%1\" has no field %2")
                                    .arg(RecordKindName(FLayout->Kind), QLatin1String(field))
                                    .toStdString());
}

bool TOpRecord::HasField(const char *field) const
{
    for (const TGroupLayout &group : FLayout->Groups)
        for (const TFieldLayout &entry : group)
            if (std::strcmp(entry.Name, field) == 0)
                return true;
    return false;
}

int TOpRecord::Int(const char *field) const { return std::get<int>(FValues[FieldIndex(field, ftInt)]); }
QString TOpRecord::Text(const char *field) const { return std::get<QString>(FValues[FieldIndex(field, ftText)]); }
QStringList TOpRecord::Lines(const char *field) const
{
    return std::get<QStringList>(FValues[FieldIndex(field, ftLines)]);
}
double TOpRecord::Scale(const char *field) const { return std::get<double>(FValues[FieldIndex(field, ftScale)]); }
// The stored bool is the logical on or off; the inversion of ftFlagZero happens only in the text.
bool TOpRecord::Flag(const char *field) const { return std::get<bool>(FValues[FieldIndex(field, ftFlagOne)]); }
TRecordRect TOpRecord::Rect(const char *field) const
{
    return std::get<TRecordRect>(FValues[FieldIndex(field, ftRect)]);
}
int TOpRecord::Color(const char *field) const { return std::get<int>(FValues[FieldIndex(field, ftColor)]); }
QVector<QPoint> TOpRecord::Points(const char *field) const
{
    return std::get<QVector<QPoint>>(FValues[FieldIndex(field, ftPoints)]);
}

TOpRecord &TOpRecord::Set(const char *field, int value)
{
    FValues[FieldIndex(field, ftInt)] = value;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, const QString &value)
{
    FValues[FieldIndex(field, ftText)] = value;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, const QStringList &lines)
{
    FValues[FieldIndex(field, ftLines)] = lines;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, double scale)
{
    // Rejects exactly what the reader's Scale rejects, so a record that is set can always be
    // written and read back.
    if (!std::isfinite(scale) || scale <= 0)
        throw std::invalid_argument("a record's scale must be a positive number");
    FValues[FieldIndex(field, ftScale)] = scale;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, bool flag)
{
    FValues[FieldIndex(field, ftFlagOne)] = flag;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, const TRecordRect &rect)
{
    FValues[FieldIndex(field, ftRect)] = rect;
    return *this;
}

TOpRecord &TOpRecord::Set(const char *field, const QVector<QPoint> &points)
{
    FValues[FieldIndex(field, ftPoints)] = points;
    return *this;
}

TOpRecord &TOpRecord::SetColor(const char *field, int r, int g, int b)
{
    for (const int c : {r, g, b})
        if (c < 0 || c > 255)
            throw std::invalid_argument("colour values lie in 0..255");
    // Example: (1,2,3) gives 1 + 512 + 196608 = 197121.
    return SetColor(field, r + 256 * g + 65536 * b);
}

TOpRecord &TOpRecord::SetColor(const char *field, int color)
{
    // 0xFFFFFF is the largest value three 0..255 channels can make.
    if (color < 0 || color > 0xFFFFFF)
        throw std::invalid_argument("a record colour is R + 256 × G + 65536 × B");
    FValues[FieldIndex(field, ftColor)] = color;
    return *this;
}

std::int32_t TOpRecord::Identity() const
{
    if (!HasIdentity())
        throw std::invalid_argument("this record kind names no layer");
    // The identity is kept as an ordinary int field named by the layout's IdentityField.
    return Int(FLayout->IdentityField);
}

void TOpRecord::SetIdentity(std::int32_t identity)
{
    if (!HasIdentity())
        throw std::invalid_argument("this record kind names no layer");
    Set(FLayout->IdentityField, int(identity));
}

void TOpRecord::SetListTag(int position)
{
    if (!HasListTag())
        throw std::invalid_argument("this record kind has no list position");
    // The list position is likewise kept as an ordinary int field, named by ListTagField.
    Set(FLayout->ListTagField, position);
}
