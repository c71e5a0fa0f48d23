#pragma once
// The pictures of the GIF mode: files, not open photos, each with its own
// display time and the transition played after it.

#include "platform/Bitmap32.h"

#include <QString>

#include <vector>

enum TGifType { gtNone, gtUp, gtDown, gtLeft, gtRight, gtBackColor, gtBlack, gtWhite };
constexpr int GifTypeCount = 8;

// The caption of a transition in the panel's list ("프레임 전환효과 없음" …);
// the frame pop-up calls gtBlack "검정색으로 전환".
QString GifTypeCaption(TGifType kind);
QString GifTypePopupCaption(TGifType kind);

struct TGifItem {
    int GifIndex = 0;          // the thumbnail's position when the picture was added
    QString GIfFilePath;       // also what duplicates are refused by
    TGifType GifViewEffter = gtNone;
    int GifPageCount = 0;      // the last GIF frame the latest assembly made for it
    int GifTime = 50;          // hundredths of a second
    TColor32 GifColor = Color32(0, 0, 0);
};

class TGifList {
public:
    int Count() const { return int(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    TGifItem &AddItem(int index, const QString &path, TColor32 color, int time, int pageCount, TGifType kind);
    // Nothing for a position outside the list.
    void DeleteItem(int index);
    void Clear() { FItems.clear(); }
    TGifItem &GetItem(int index) { return FItems.at(std::size_t(index)); }
    const TGifItem &GetItem(int index) const { return FItems.at(std::size_t(index)); }
    // The picture with this path, compared without regard to letter case; -1 for none.
    int IndexOfPath(const QString &path) const;

private:
    std::vector<TGifItem> FItems;
};

// Whether a dropped file is taken: its upper-cased extension is ".BMP",
// ".JPG", ".JPEG", ".PNG" or ".GIF".
bool GifTakesFile(const QString &path);

// A time of 0 or more hundredths as seconds with two decimals ("0.50", "1.50").
QString GifSecondsText(int hundredths);
