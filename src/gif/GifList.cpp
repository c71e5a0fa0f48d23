/*
 * Keeps the GIF mode's pictures in a vector of items, and supplies the transition captions, the
 * test for dropped files and the seconds text of a display time.
 */
#include "gif/GifList.h"

#include "i18n/Translation.h"

#include <QStringList>

#include <array>

namespace {

// Indexed by TGifType value, so the order must follow the enum; at() throws std::out_of_range for
// a kind outside it.
const std::array<const char *, GifTypeCount> Captions = {
    N_("프레임 전환효과 없음"), N_("위로 전환"), N_("아래로 전환"), N_("왼쪽으로 전환"),
    N_("오른쪽으로 전환"),     N_("배경색으로 전환"), N_("검은색으로 전환"), N_("흰색으로 전환")};

} // namespace

QString GifTypeCaption(TGifType kind) { return QString::fromUtf8(Captions.at(std::size_t(kind))); }

QString GifTypePopupCaption(TGifType kind)
{
    return kind == gtBlack ? QStringLiteral(N_("검정색으로 전환")) : GifTypeCaption(kind);
}

// Always appends at the end; index is only stored in GifIndex, and no duplicate path is refused
// here. The returned reference holds until the vector next grows.
TGifItem &TGifList::AddItem(int index, const QString &path, TColor32 color, int time, int pageCount, TGifType kind)
{
    TGifItem item;
    item.GifIndex = index;
    item.GIfFilePath = path;
    item.GifColor = color;
    item.GifTime = time;
    item.GifPageCount = pageCount;
    item.GifViewEffter = kind;
    FItems.push_back(item);
    return FItems.back();
}

void TGifList::DeleteItem(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TGifList::IndexOfPath(const QString &path) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].GIfFilePath.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool GifTakesFile(const QString &path)
{
    static const QStringList extensions = {QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                           QStringLiteral(".PNG"), QStringLiteral(".GIF")};
    const qsizetype dot = path.lastIndexOf(u'.');
    // The dot must come after the last slash, so "a.gif/photo" is refused; "pic.Jpeg" gives
    // ".JPEG" and is taken.
    return dot >= 0 && path.lastIndexOf(u'/') < dot && extensions.contains(path.mid(dot).toUpper());
}

QString GifSecondsText(int hundredths)
{
    // Whole seconds, then the remainder padded to two digits: 150 gives "1.50" and 5 gives "0.05".
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}
