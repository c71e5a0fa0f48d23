/*
 * Parses compiled gettext catalogues into a hash from source text to translation. TMoFile reads
 * 32-bit words in the byte order the magic number reveals and slices strings out of the offset
 * tables, checking every position against the data. Parse validates the header and both tables,
 * then checks each entry. It keeps only the first form of plural entries and drops messages that
 * are not UTF-8 or have empty translations. It refuses the whole file unless its header entry
 * declares UTF-8.
 */
#include "i18n/MessageCatalogue.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr quint32 MagicLittle = 0x950412de;
constexpr quint32 MagicBig = 0xde120495;

class TMoFile {
public:
    explicit TMoFile(QByteArrayView data) : FData(data) {}

    void SetBigEndian(bool big) { FBig = big; }

    quint32 Word(qsizetype offset) const
    {
        // Written as offset > size - 4 so nothing overflows: with 10 bytes, offsets 0 to 6 pass
        // and 7 is refused.
        if (offset < 0 || offset > FData.size() - 4)
            throw ECatalogueRefused("the catalogue is cut short");
        const auto *bytes = reinterpret_cast<const unsigned char *>(FData.data() + offset);
        if (FBig)
            return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
        return quint32(bytes[3]) << 24 | quint32(bytes[2]) << 16 | quint32(bytes[1]) << 8 | bytes[0];
    }

    // The string described at entry index of the table at tableOffset, as
    // raw bytes; the terminating NUL need not be there.
    QByteArrayView String(quint32 tableOffset, quint32 index) const
    {
        // Each table entry is two words, length then offset; qsizetype arithmetic keeps a large
        // index from wrapping.
        const qsizetype entry = qsizetype(tableOffset) + qsizetype(index) * 8;
        const quint32 length = Word(entry);
        const quint32 offset = Word(entry + 4);
        // The offset is checked first, so size - offset cannot go negative; a string ending
        // exactly at the file's end is accepted.
        if (qsizetype(offset) > FData.size() || qsizetype(length) > FData.size() - qsizetype(offset))
            throw ECatalogueRefused("a string of the catalogue lies outside the file");
        return FData.sliced(offset, length);
    }

private:
    QByteArrayView FData;
    bool FBig = false;
};

// Plural entries hold their forms separated by NUL; the first is the one
// the interface uses.
QByteArrayView FirstForm(QByteArrayView text)
{
    // A text without NUL is a single form and comes back whole.
    const qsizetype end = text.indexOf('\0');
    return end < 0 ? text : text.first(end);
}

bool DeclaresUtf8(QByteArrayView header)
{
    // A case-insensitive substring test: CHARSET=UTF-8 matches, charset=utf8 does not.
    return QByteArray(header.data(), header.size()).toLower().contains("charset=utf-8");
}

} // namespace

TMessageCatalogue TMessageCatalogue::Parse(QByteArrayView data)
{
    if (data.size() > MaxBytes)
        throw ECatalogueRefused("the catalogue is larger than 16 MiB");
    TMoFile file(data);
    const quint32 magic = file.Word(0);
    // The first word is read little-endian; in a big-endian file it shows as the byte-swapped
    // magic, which switches all later reads to big-endian.
    if (magic != MagicLittle && magic != MagicBig)
        throw ECatalogueRefused("the file is not a message catalogue");
    file.SetBigEndian(magic == MagicBig);
    // The upper half of the revision word is the major revision; only 0 and 1 are accepted.
    if (file.Word(4) >> 16 > 1)
        throw ECatalogueRefused("the catalogue has an unknown revision");
    const quint32 count = file.Word(8);
    const quint32 sources = file.Word(12);
    const quint32 translations = file.Word(16);
    if (count > MaxStrings)
        throw ECatalogueRefused("the catalogue declares too many messages");
    for (quint32 table : {sources, translations})
        if (qsizetype(table) + qsizetype(count) * 8 > data.size())
            throw ECatalogueRefused("a table of the catalogue lies outside the file");

    TMessageCatalogue catalogue;
    bool utf8 = false;
    catalogue.FTexts.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const QByteArrayView source = file.String(sources, i);
        const QByteArrayView translation = file.String(translations, i);
        // The empty source is the header entry, whose translation holds the charset; if several
        // exist, the last one decides.
        if (source.isEmpty()) {
            utf8 = DeclaresUtf8(translation);
            continue;
        }
        // Each message gets fresh decoders, so an error in one message does not mark the next.
        QStringDecoder sourceDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QStringDecoder textDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString key = sourceDecoder(FirstForm(source));
        const QString text = textDecoder(FirstForm(translation));
        // A message that is not UTF-8 could never match an interface text
        // or show as it was meant; it is left out, not the catalogue.
        if (sourceDecoder.hasError() || textDecoder.hasError() || text.isEmpty())
            continue;
        // A duplicate source replaces the earlier entry.
        catalogue.FTexts.insert(key, text);
    }
    // Checked after the loop, so a catalogue with no header entry is refused even when every
    // message decoded.
    if (!utf8)
        throw ECatalogueRefused("the catalogue does not declare the UTF-8 character set");
    return catalogue;
}

TMessageCatalogue TMessageCatalogue::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ECatalogueRefused("the catalogue cannot be read");
    // Reading MaxBytes + 1 lets an oversized file reach Parse one byte over the limit, so it is
    // refused by size without being read whole.
    const QByteArray data = file.read(MaxBytes + 1);
    return Parse(data);
}
