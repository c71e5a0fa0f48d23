#pragma once
// The icon column of the text page: TB_Image1 … TB_Image14 (2 and 5 hidden)
// with their icon states — "U" under the pointer, "D" pressed and while the
// tool is the chosen one, "N" otherwise.

#include "app/ui/IconStates.h"

#include <QWidget>

#include <array>

class QLabel;

class TDrawToolColumn : public QWidget {
    Q_OBJECT
public:
    // window: the main window, under which the icon set finds its labels.
    TDrawToolColumn(QWidget *window, QWidget *parent = nullptr);

    QLabel *Icon(int number) const { return FIcons[std::size_t(number - 1)]; }
    // Every icon normal, the chosen one pressed.
    void ShowChosen(int number);
    int Chosen() const { return FChosen; }

Q_SIGNALS:
    // An icon was pressed and released over itself (TB_ImageNMouseUp).
    void Released(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowState(int number, TMouseModeType state);

    bool FLastBtn_Bool = false;
    TIconSets FIconSets;
    std::array<QLabel *, 14> FIcons{};
    int FChosen = 0;
};
