/*
 * An integer slider widget drawn from a thumb pixmap over a ruler pixmap, or over a grey bar when
 * no ruler is set. ThumbRect and ValueAt map between value and pixel in opposite directions over
 * the same span. A drag starts only on the thumb and keeps the grab offset. SetValue clamps and
 * emits OnChange, and drags and key presses both end with OnStopTracking.
 */
#include "platform/ui/Slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QPixmap DefaultThumb()
{
    // When no picture is given, an 11 × 18 rounded thumb is used.
    QPixmap thumb(11, 18);
    thumb.fill(Qt::transparent);
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 10, 17), 3, 3);
    return thumb;
}

} // namespace

TSlider::TSlider(QWidget *parent) : QWidget(parent), FThumb(DefaultThumb())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height fits the taller of thumb and ruler, plus 4 pixels.
QSize TSlider::sizeHint() const { return {150, std::max(FThumb.height(), FRuler.height()) + 4}; }

// Min stays no greater than max: raising min above max raises max too, and lowering max below min
// lowers min.
void TSlider::SetMinValue(int value) { SetRange(value, std::max(value, FMaxValue)); }

void TSlider::SetMaxValue(int value) { SetRange(std::min(value, FMinValue), value); }

void TSlider::SetRange(int minValue, int maxValue)
{
    FMinValue = minValue;
    FMaxValue = std::max(minValue, maxValue);
    // The current value is run through the clamp again so it lies in the new range.
    SetValue(FValue);
    update();
}

void TSlider::SetValue(int value)
{
    value = std::clamp(value, FMinValue, FMaxValue);
    // Equal values emit nothing, so setting the same value twice is quiet.
    if (value == FValue)
        return;
    FValue = value;
    update();
    Q_EMIT OnChange();
}

void TSlider::SetThumbPicture(const QPixmap &picture)
{
    FThumb = picture.isNull() ? DefaultThumb() : picture;
    updateGeometry();
    update();
}

void TSlider::SetRulerPicture(const QPixmap &picture)
{
    FRuler = picture;
    update();
}

QRect TSlider::ThumbRect() const
{
    // Span is how far the thumb's left edge can travel. It is at least 1, so ValueAt never divides
    // by zero.
    const int span = std::max(1, width() - FThumb.width());
    const int range = FMaxValue - FMinValue;
    // For example, width 161, thumb 11, range 0..100 and value 50 give span 150 and left 75.
    const int left = range > 0 ? int((long long)(FValue - FMinValue) * span / range) : 0;
    return {left, (height() - FThumb.height()) / 2, FThumb.width(), FThumb.height()};
}

int TSlider::ValueAt(int x) const
{
    const int span = std::max(1, width() - FThumb.width());
    const int clamped = std::clamp(x, 0, span);
    // This is the inverse of ThumbRect: x = 75 with span 150 gives 0 + 75 × 100 / 150 = 50.
    return FMinValue + int((long long)clamped * (FMaxValue - FMinValue) / span);
}

void TSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The ruler is inset by half the thumb, so the thumb's centre reaches exactly its ends.
    const int half = FThumb.width() / 2;
    if (!FRuler.isNull()) {
        painter.drawPixmap(QRect(half, (height() - FRuler.height()) / 2, width() - 2 * half, FRuler.height()), FRuler);
    } else {
        const int y = height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? QColor(150, 150, 150) : QColor(200, 200, 200));
        painter.drawRoundedRect(QRect(half, y - 2, width() - 2 * half, 4), 2, 2);
    }
    painter.drawPixmap(ThumbRect().topLeft(), FThumb);
}

void TSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRect thumb = ThumbRect();
    if (thumb.contains(event->position().toPoint())) {
        FTracking = true;
        // The offset of the press inside the thumb keeps the thumb from jumping under the pointer.
        FGrabOffset = event->position().toPoint().x() - thumb.left();
    }
}

void TSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (FTracking)
        SetValue(ValueAt(event->position().toPoint().x() - FGrabOffset));
}

void TSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasTracking = FTracking;
    // Tracking is cleared before the signals, so handlers already see a finished drag.
    FTracking = false;
    if (wasTracking)
        Q_EMIT OnStopTracking();
    // MouseUp follows every left release, whether or not a drag took place.
    Q_EMIT MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void TSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: SetValue(FValue - FIncrement); break;
    case Qt::Key_Right:
    case Qt::Key_Up: SetValue(FValue + FIncrement); break;
    case Qt::Key_Home: SetValue(FMinValue); break;
    case Qt::Key_End: SetValue(FMaxValue); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Each handled key ends like a finished drag; unhandled keys return above without this signal.
    Q_EMIT OnStopTracking();
}

void SetScroolDown(int X, int, TSlider *AScrool, int AMinValue)
{
    const int h = AScrool->ThumbWidth() / 2;
    const int W = AScrool->width();
    // A widget of no width has no mapping, and W is the divisor below.
    if (W <= 0)
        return;
    // A click within h of the right end counts as the end itself.
    int x = X < W - h ? X : W;
    // Clicks more than 2h right of the middle move right by h; those more than 2h left move left
    // by h/2.
    if (X > W / 2 + 2 * h)
        x += h;
    else if (X < W / 2 - 2 * h)
        x -= h / 2;
    // For example, W 150, h 5, max 100, AMinValue 0 and X 30: 30 is left of 65, so x becomes 28
    // and v = 2800 / 150 = 18.
    const int v = int((long long)x * (AMinValue + AScrool->MaxValue()) / W) - AMinValue;
    // SetValue still clamps v to the slider's range.
    if (v != AScrool->Value()) {
        AScrool->update();
        AScrool->SetValue(v);
    }
}
