/*
 * Plays an assembled animation in a view. ShowFrame draws one frame into the view's bitmap, arms a
 * single-shot timer for that frame's delay, and the timeout calls Next for the following frame, so
 * frames can have different delays. SetAnimation must come before Start.
 */
#include "gif/ui/GifPlayer.h"

#include "gif/GifAssembly.h"
#include "platform/ImageViewModel.h"

TGifPlayer::TGifPlayer(TImgView32 &view, QObject *parent) : QObject(parent), FView(view)
{
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TGifPlayer::Next);
}

void TGifPlayer::SetAnimation(const TGifAnimation *animation)
{
    Stop();
    // An empty animation counts as none, so Start and Next do nothing and the modulo in ShowFrame
    // never divides by zero.
    FAnimation = animation && !animation->Empty() ? animation : nullptr;
    FIndex = 0;
}

int TGifPlayer::FrameCount() const { return FAnimation ? FAnimation->FrameCount() : 0; }

void TGifPlayer::Start(int index)
{
    if (!FAnimation)
        return;
    ShowFrame(index);
}

void TGifPlayer::Stop() { FTimer.stop(); }

void TGifPlayer::ShowFrame(int index)
{
    // Wraps to loop: with 4 frames, Next from index 3 gives 4 % 4 = 0.
    FIndex = index % FAnimation->FrameCount();
    FAnimation->RenderFrame(FIndex, FView.Bitmap());
    FView.Changed();
    // Delays are hundredths of a second, so 50 becomes 500 ms.
    FTimer.start(GifFileDelay(FAnimation->Frames[std::size_t(FIndex)].Delay) * 10);
    Q_EMIT FrameChanged(FIndex, FAnimation->FrameCount());
}

void TGifPlayer::Next()
{
    if (FAnimation)
        ShowFrame(FIndex + 1);
}
