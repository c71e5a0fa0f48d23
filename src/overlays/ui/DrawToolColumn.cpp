/*
 * Lays out the tool icons as labels in a grid two wide and draws their pictures through TIconSets.
 * An event filter on each label turns enter, leave, press and release into icon states. It emits
 * Released for a left release inside the label, after which the panel calls ShowChosen.
 */
#include "overlays/ui/DrawToolColumn.h"

#include "overlays/ui/DrawToolTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

// FLastBtn_Bool is declared before FIconSets, so it exists when the icon set takes its reference.
// Icons without a tool are hidden and take no cell: if icon 2 is hidden, icon 1 goes to (0,0) and
// icon 3 to (0,1).
TDrawToolColumn::TDrawToolColumn(QWidget *window, QWidget *parent)
    : QWidget(parent), FIconSets(window, FLastBtn_Bool)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int shown = 0;
    for (int number = 1; number <= int(DrawToolIcons.size()); ++number) {
        const TDrawToolInfo &info = DrawToolIcons[std::size_t(number - 1)];
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("TB_Image%1").arg(number));
        icon->setFixedSize(34, 34);
        icon->setAlignment(Qt::AlignCenter);
        icon->installEventFilter(this);
        FIcons[std::size_t(number - 1)] = icon;
        ShowState(number, mmtNor);
        if (info.Tool == dtNone) {
            icon->hide();
            continue;
        }
        grid->addWidget(icon, shown / 2, shown % 2);
        ++shown;
    }
    // An empty stretching row under the icons keeps them at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

void TDrawToolColumn::ShowState(int number, TMouseModeType state)
{
    FIconSets.Set_Icon_UpAndDown(QLatin1String(DrawToolIcons[std::size_t(number - 1)].Icon), Icon(number), state, 0);
}

void TDrawToolColumn::ShowChosen(int number)
{
    // Every icon of the text set goes back to its initial picture before the chosen one is drawn
    // pressed.
    FIconSets.Set_Icon_Init(imText);
    FChosen = number;
    ShowState(number, mmtDown);
}

bool TDrawToolColumn::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = std::find(FIcons.begin(), FIcons.end(), watched);
    if (it == FIcons.end())
        return QWidget::eventFilter(watched, event);
    const int number = int(it - FIcons.begin()) + 1;
    // The chosen icon keeps its pressed picture on enter, leave and an outside release. Every
    // event still goes on to the base class.
    const bool chosen = number == FChosen;
    switch (event->type()) {
    case QEvent::Enter:
        if (!chosen)
            ShowState(number, mmtUp);
        break;
    case QEvent::Leave:
        if (!chosen)
            ShowState(number, mmtNor);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            ShowState(number, mmtDown);
        break;
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() != Qt::LeftButton)
            break;
        if ((*it)->rect().contains(release->position().toPoint()))
            Q_EMIT Released(number);
        else if (!chosen)
            ShowState(number, mmtNor);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
