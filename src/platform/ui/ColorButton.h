#pragma once
// The office-style colour button: a swatch of the chosen colour; a click
// drops down a grid of common colours and an entry that opens the full
// colour dialog.

#include <QColor>
#include <QToolButton>

class QMenu;

class TColorButton : public QToolButton {
    Q_OBJECT
public:
    // otherColorsCaption: the caption of the drop-down's entry for the
    // colour dialog, in the user's language.
    TColorButton(const QColor &color, const QString &otherColorsCaption, QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    // ColorChanged follows when the colour differs.
    void SetColor(const QColor &color);
    // The drop-down the click opens.
    QMenu *DropDown() const { return FDropDown; }

Q_SIGNALS:
    void ColorChanged();

private:
    void ShowSwatch();

    QColor FColor;
    QMenu *FDropDown;
};
