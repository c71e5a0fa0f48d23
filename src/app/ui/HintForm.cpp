/*
 * Draws the mosaic hint picture over a fixed 251 by 43 frameless tool window that shows without
 * taking focus and places it beside an anchor widget.
 */
#include "app/ui/HintForm.h"

#include "ResourcePictures.h"

#include <QPainter>

THint_Form::THint_Form(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), FMainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Hint_Form"));
    setFixedSize(251, 43);
    setAttribute(Qt::WA_ShowWithoutActivating);
    FPicture = QPixmap::fromImage(LoadResourcePicture(QStringLiteral("MOSAIC_HINT")));
}

void THint_Form::ShowBeside(QWidget *anchor)
{
    const QPoint topRight = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    move(topRight.x() + 5, topRight.y());
    show();
}

void THint_Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), FPicture);
}

void THint_Form::mouseReleaseEvent(QMouseEvent *)
{
    // FMainWindow is a QPointer, so once the main window is destroyed it reads null and a click
    // does nothing.
    if (FMainWindow && FMainWindow->isVisible())
        FMainWindow->activateWindow();
}
