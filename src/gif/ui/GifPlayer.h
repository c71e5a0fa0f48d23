#pragma once
// The GIF mode's player: shows the frames of an assembled animation one
// after another in a view, each for the delay the file gives it, and loops.

#include <QObject>
#include <QTimer>

class TGifAnimation;
class TImgView32;

class TGifPlayer : public QObject {
    Q_OBJECT
public:
    TGifPlayer(TImgView32 &view, QObject *parent = nullptr);

    // The animation to play (kept by the caller while set), or none; stops.
    void SetAnimation(const TGifAnimation *animation);
    // Shows frame index and plays on from it.
    void Start(int index = 0);
    void Stop();
    bool Animating() const { return FTimer.isActive(); }
    int FrameIndex() const { return FIndex; }
    int FrameCount() const;

Q_SIGNALS:
    // A frame is shown: index from 0.
    void FrameChanged(int index, int count);

private:
    void ShowFrame(int index);
    void Next();

    TImgView32 &FView;
    const TGifAnimation *FAnimation = nullptr;
    QTimer FTimer;
    int FIndex = 0;
};
