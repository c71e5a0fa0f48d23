#pragma once
// Quarter turns and mirrors of the current photo: the four tool-bar buttons
// and the "회전하기" menu.

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QToolButton;
class TEditorContext;

// The message when a resize or turn cannot have the raster it needs.
QString RasterTooLargeMessage();

class TGeometryCommands : public QObject {
    Q_OBJECT
public:
    // Takes ToolButton49 to ToolButton52, the items N901, N902, N9 and N59
    // and their menu N45 of the window by name.
    explicit TGeometryCommands(TEditorContext &context);

    // The one operation behind every control, Kind 0 to 4.
    void RotateImage(int Kind);
    // A tool-bar button's click: acts only after a real press on it.
    void ToolButtonClick(int Kind);
    void N45Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TEditorContext &FContext;
    // Kinds 0, 2, 3, 4 in this order.
    std::array<QToolButton *, 4> FButtons;
    std::array<QAction *, 4> FItems;
    bool FLastBtn_Down_Bool = false;
};
