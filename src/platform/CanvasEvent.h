#pragma once
// One mouse event on a canvas as the widget forwards it: the buttons, the
// modifier keys, where it happened in view pixels and the layer under it.

#include <QPoint>
#include <Qt>

class TImageLayer;

struct TCanvasEvent {
    Qt::MouseButton Button = Qt::NoButton; // pressed or released; none for moves
    Qt::MouseButtons Buttons;              // held after the event
    Qt::KeyboardModifiers Modifiers;
    QPoint ViewPoint;
    // The topmost showing, hit-testable layer under the pointer (frames are
    // found by the dispatch itself), or nullptr.
    TImageLayer *Layer = nullptr;

    // A press or release of the left button alone, no key held ("shift state
    // exactly the left button").
    bool PlainLeft() const
    {
        return Button == Qt::LeftButton && (Buttons == Qt::LeftButton || Buttons == Qt::NoButton) &&
               Modifiers == Qt::NoModifier;
    }
    bool LeftOnly() const { return Buttons == Qt::LeftButton; }
};
