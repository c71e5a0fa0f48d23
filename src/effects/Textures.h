#pragma once
// The texture overlays of the background-effect and paper dialogs: pictures
// with alpha, read from the artwork folders by number and laid over the
// photo stretched to its size.

#include "platform/Bitmap32.h"

#include <QString>

enum TTextureType { tttOldPicture, tttPaper };

constexpr int OldPictureTextureCount = 17, PaperTextureCount = 20;

// "Image/OldPicture/<n>.Png" or "iMAGE/Paper/<n>.png" with n = index + 1.
QString TexturePath(TTextureType type, int index);

// The texture picture. Throws EImageDecode naming the file when it is
// missing or does not decode.
TBitmap32 LoadTexture(TTextureType type, int index);

// Option 1 turns the photo grey (effect 24), option 2 sepia (effect 31 with
// 35), option 0 keeps its colours; then the texture is laid over it,
// stretched bilinearly to the photo's size. The photo reads and ends opaque.
// Notifies.
void ApplyOldPictureTexture(TBitmap32 &photo, const TBitmap32 &texture, int option);

// The texture through a colour matrix (red, green and blue × 0.3, alpha ×
// 0.4, each rounded, halves to even) laid over the photo stretched to its
// size, then brightness +20 (effect 28). An empty photo stays as it is.
// Notifies.
void ApplyPaperTexture(TBitmap32 &photo, const TBitmap32 &texture);
