/*
 * Builds the display-time and canvas-size dialogs of the GIF page in code. Both share an OK/Cancel
 * row and recentre themselves each time they are shown, through CentreOnNearestMonitor. The time
 * dialog relies on its spin box's range. The canvas dialog rewrites any field that is not a
 * positive whole number after each key release its event filter sees, and again when OK is
 * pressed; it then accepts only sizes within the typed limits.
 */
#include "gif/ui/GifDialogs.h"

#include "app/DataModule.h"
#include "gif/GifAssembly.h"
#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

void CentreOnNearestMonitor(QWidget *dialog)
{
    // The screen under the dialog's centre is tried first. A dialog not yet placed on any screen
    // falls back to its parent's screen, then to the primary one.
    const QScreen *screen = QGuiApplication::screenAt(dialog->geometry().center());
    if (!screen)
        screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Frame geometry includes the title bar, so the whole window, not only its client area, is
    // centred within the available area, which excludes taskbars.
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

QHBoxLayout *OkCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(Tr("확인"), dialog);
    ok->setObjectName(QStringLiteral("Button1"));
    // OK is the default button, so Enter presses it.
    ok->setDefault(true);
    cancel = new QPushButton(Tr("취소"), dialog);
    cancel->setObjectName(QStringLiteral("Button2"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void KeepPositive(QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok);
    // Worked: "0", "-3", "abc" and an empty field all become "1", while "12" stays. Since a field
    // holds at most four characters, the largest value kept is 9999.
    if (!ok || value < 1)
        field->setText(QStringLiteral("1"));
}

} // namespace

TVL_GifTime_Form::TVL_GifTime_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VL_GifTime_Form"));
    setWindowTitle(Tr("표시 시간 변경"));
    auto *layout = new QVBoxLayout(this);
    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(Tr("표시시간"), this));
    Gif_Time_Spinedit = new QSpinBox(this);
    Gif_Time_Spinedit->setObjectName(QStringLiteral("Gif_Time_Spinedit"));
    // The range is 1 to 9999 hundredths, up to 99.99 seconds. The spin box keeps the value in
    // range, so Value needs no check.
    Gif_Time_Spinedit->setRange(1, 9999);
    Gif_Time_Spinedit->setValue(1);
    field->addWidget(Gif_Time_Spinedit, 1);
    layout->addLayout(field);
    layout->addWidget(new QLabel(Tr("표시시간 1은 1/100 초에 해당합니다.") + u'\n' +
                                     Tr("100을 입력하면 1초동안 프레임이 표시됩니다."),
                                 this));
    layout->addLayout(OkCancelRow(this, Button1, Button2));
    // A fixed size constraint holds the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

int TVL_GifTime_Form::Value() const { return Gif_Time_Spinedit->value(); }

void TVL_GifTime_Form::showEvent(QShowEvent *event)
{
    // Centring runs after the base show, when the frame geometry is known, and on every show.
    QDialog::showEvent(event);
    CentreOnNearestMonitor(this);
}

TVL_GifCanvas_Form::TVL_GifCanvas_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VL_GifCanvas_Form"));
    setWindowTitle(Tr("캔바스 크기 지정"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    auto field = [this, fields](const char *caption, const char *name, const char *start, int row) {
        // Each field starts with its default text, holds at most four characters, and is watched
        // by the dialog's event filter for key releases.
        auto *edit = new QLineEdit(QLatin1String(start), this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(4);
        edit->installEventFilter(this);
        // Captions are translated when their labels are made.
        fields->addWidget(new QLabel(Tr(caption), this), row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    Edit1 = field(N_("가로"), "Edit1", "128", 0);
    Edit2 = field(N_("세로"), "Edit2", "96", 1);
    layout->addLayout(fields);
    layout->addLayout(OkCancelRow(this, Button1, Button2));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, &TVL_GifCanvas_Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TVL_GifCanvas_Form::Button2Click);
}

// toInt gives 0 for text that is not a number. Button1Click rewrites such text to "1" before
// reading the size.
QSize TVL_GifCanvas_Form::CanvasSize() const { return {Edit1->text().toInt(), Edit2->text().toInt()}; }

void TVL_GifCanvas_Form::Edit1KeyUp() { KeepPositive(Edit1); }

void TVL_GifCanvas_Form::Edit2KeyUp() { KeepPositive(Edit2); }

void TVL_GifCanvas_Form::Button1Click()
{
    // Text put in without a key (pasted) is checked here.
    Edit1KeyUp();
    Edit2KeyUp();
    // Only the upper bounds are checked here, because KeepPositive has already ruled out values
    // below 1.
    const QSize size = CanvasSize();
    if (size.width() <= GifTypedMaxWidth && size.height() <= GifTypedMaxHeight) {
        accept();
        return;
    }
    ShowMessage(this, Tr("크기 변경 한도를 초과했습니다.") + u'\n' + Tr("가로MAX : 2000, 세로MAX : 1500"));
}

void TVL_GifCanvas_Form::Button2Click() { reject(); }

bool TVL_GifCanvas_Form::eventFilter(QObject *watched, QEvent *event)
{
    // The filter acts on key releases only and still returns the base result. The text is
    // therefore checked after the key press has changed it, and the field still receives the
    // release.
    if (event->type() == QEvent::KeyRelease && watched == Edit1)
        Edit1KeyUp();
    else if (event->type() == QEvent::KeyRelease && watched == Edit2)
        Edit2KeyUp();
    return QDialog::eventFilter(watched, event);
}

void TVL_GifCanvas_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOnNearestMonitor(this);
}
