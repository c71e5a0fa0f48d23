/*
 * Reads a GIF back with giflib's DGifSlurp and replays its images, in order, onto one screen
 * bitmap that starts black. Each entry in Frames is that screen as it stands after its image, so
 * it shows what a player would show at that point. Alongside each frame it records the delay, the
 * image rectangle, the transparent index and the disposal mode from the frame's graphics control
 * block. The loop count comes from the NETSCAPE2.0 application extension. Disposal modes are
 * recorded but play no part in composing the frames.
 */
#pragma once
// Reading back the GIF files the program writes: every frame as a player
// composes it (giflib), with its delay, area and transparent index, and the
// looping extension's count.

#include "platform/Bitmap32.h"

#include <QRect>
#include <QString>

#include <cstring>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>

struct TReadGif {
    int Width = 0, Height = 0;
    std::vector<TBitmap32> Frames; // composed, opaque
    std::vector<int> Delays;       // hundredths
    std::vector<QRect> Areas;
    std::vector<int> Transparent;
    std::vector<int> Disposal;
    // Stays -1 when no image carries a NETSCAPE2.0 block; 0 means the file asks to loop forever.
    int LoopCount = -1; // -1: no looping extension
};

// Throws std::runtime_error with giflib's message when the file cannot be opened, and closes the
// handle before throwing when slurping fails.
inline TReadGif ReadGifFile(const QString &path)
{
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    if (!gif)
        throw std::runtime_error(GifErrorString(error));
    if (DGifSlurp(gif) == GIF_ERROR) {
        DGifCloseFile(gif, &error);
        throw std::runtime_error("DGifSlurp failed");
    }
    TReadGif result;
    result.Width = gif->SWidth;
    result.Height = gif->SHeight;
    // Starting black means any pixel that no image has covered yet reads as Color32(0, 0, 0).
    TBitmap32 screen(gif->SWidth, gif->SHeight);
    screen.Clear(Color32(0, 0, 0));
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        // Stops one block short because the loop count sits in the sub-block after the 11-byte
        // identifier: bytes 1 and 2, low byte first. For example, {1, 0, 0} gives 0.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock &loop = image.ExtensionBlocks[e + 1];
                result.LoopCount = loop.Bytes[1] | (loop.Bytes[2] << 8);
            }
        }
        // The initialisers give delay 0 and no transparent index before giflib fills in the block
        // for image i.
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc &d = image.ImageDesc;
        // An image's own colour map takes precedence over the screen's global one.
        const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // Transparent pixels are skipped, so the previous frame's pixel shows through.
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                *screen.PixelPtr(d.Left + x, d.Top + y) = Color32(c.Red, c.Green, c.Blue);
            }
        result.Frames.emplace_back();
        result.Frames.back().Assign(screen);
        result.Delays.push_back(control.DelayTime);
        result.Areas.emplace_back(d.Left, d.Top, d.Width, d.Height);
        result.Transparent.push_back(control.TransparentColor);
        result.Disposal.push_back(control.DisposalMode);
    }
    DGifCloseFile(gif, &error);
    return result;
}
