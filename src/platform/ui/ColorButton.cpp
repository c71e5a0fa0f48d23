/*
 * A tool button whose icon is a swatch of the current colour. A click opens a menu holding a grid
 * of palette buttons and an entry that opens the colour dialog. Both ways of choosing end in
 * SetColor, which repaints the swatch and emits ColorChanged only when red, green or blue differ.
 */
#include "platform/ui/ColorButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace {

// Eight columns of common colours, darkest row first.
constexpr QRgb Palette[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};
// The palette is laid out as Columns cells per row, so the 40 entries fill 5 rows.
constexpr int Columns = 8;
constexpr int SwatchSize = 16;

QIcon Swatch(const QColor &color, int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, width - 1, height - 1);
    return QIcon(picture);
}

} // namespace

TColorButton::TColorButton(const QColor &color, const QString &otherColorsCaption, QWidget *parent)
    : QToolButton(parent), FColor(color), FDropDown(new QMenu(this))
{
    // InstantPopup makes a click anywhere on the button open the menu, rather than only a separate
    // arrow.
    setPopupMode(QToolButton::InstantPopup);
    setMenu(FDropDown);
    setIconSize(QSize(40, 14));
    auto *grid = new QWidget(FDropDown);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    int index = 0;
    for (const QRgb rgb : Palette) {
        const QColor entry = QColor::fromRgb(rgb);
        auto *cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setIcon(Swatch(entry, SwatchSize, SwatchSize));
        cell->setToolTip(entry.name());
        // The colour is captured by value for each cell. The menu is closed here because the click
        // lands on the cell button, not on a menu action.
        connect(cell, &QToolButton::clicked, this, [this, entry] {
            FDropDown->close();
            SetColor(entry);
        });
        // For example, index 9 goes to row 1, column 1.
        layout->addWidget(cell, index / Columns, index % Columns);
        ++index;
    }
    auto *cells = new QWidgetAction(FDropDown);
    cells->setDefaultWidget(grid);
    FDropDown->addAction(cells);
    FDropDown->addSeparator();
    connect(FDropDown->addAction(otherColorsCaption), &QAction::triggered, this, [this] {
        // The dialog starts at the current colour; cancelling gives an invalid colour, which
        // leaves it unchanged.
        const QColor chosen = QColorDialog::getColor(FColor, this);
        if (chosen.isValid())
            SetColor(chosen);
    });
    // The icon is only drawn when the colour is set, so the starting colour needs this call.
    ShowSwatch();
}

void TColorButton::SetColor(const QColor &color)
{
    // rgb() carries no alpha of its own, so colours that differ only in alpha or colour spec count
    // as equal and emit nothing.
    if (color.rgb() == FColor.rgb())
        return;
    FColor = color;
    ShowSwatch();
    Q_EMIT ColorChanged();
}

// The swatch fills the 40 × 14 icon size that the constructor sets.
void TColorButton::ShowSwatch() { setIcon(Swatch(FColor, iconSize().width(), iconSize().height())); }
