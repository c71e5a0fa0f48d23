#pragma once
// Test rasters whose every pixel is given by a formula, so that a pixel
// taken from the wrong place shows.

#include "platform/Bitmap32.h"

// A width × height raster whose pixel (x, y) is colour(x, y).
template <typename F> TBitmap32 PixelPattern(int width, int height, F colour)
{
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *picture.PixelPtr(x, y) = colour(x, y);
    return picture;
}
