/*
 * A modal prompt for a name. The OK button stays disabled until the typed text passes UsableName.
 * On confirm, the name goes to the callback given at construction, and then the dialog accepts.
 * done() empties the field whether the dialog is accepted or rejected, so a reused dialog always
 * opens blank. showEvent centres the whole window on the available area of the screen under the
 * dialog, or else on the parent's screen or the primary screen.
 */
#include "geometry/ui/PresetDialog.h"

#include "app/DataModule.h"
#include "i18n/Translation.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
}

TVL_CreateOften_Form::TVL_CreateOften_Form(QWidget *parent, std::function<void(const QString &)> confirmed)
    : QDialog(parent), FConfirmed(std::move(confirmed))
{
    setObjectName("VL_CreateOften_Form");
    setWindowTitle(Tr("자주 쓰는 설정 추가"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("현재의 설정을 자주 쓰는 설정 목록에 추가합니다."), this));
    layout->addWidget(new QLabel(Tr("추가할 설정에 대한 이름을 입력해 주세요."), this));
    OftenName_Edit = new QLineEdit(this);
    OftenName_Edit->setObjectName("OftenName_Edit");
    layout->addWidget(OftenName_Edit);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(Tr("확인"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    // Only the textChanged hook below enables it. The empty starting text never counts as usable.
    Button1->setEnabled(false);
    Button2 = new QPushButton(Tr("취소"), this);
    Button2->setObjectName("Button2");
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OftenName_Edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { Button1->setEnabled(UsableName(text)); });
    connect(Button1, &QPushButton::clicked, this, &TVL_CreateOften_Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TVL_CreateOften_Form::Button2Click);
}

bool TVL_CreateOften_Form::UsableName(const QString &name)
{
    // A name is refused when it is blank after trimming, contains a backslash (the separator
    // ResizePresetKey uses between keys), or equals PreValue in any case. For example, "  " and
    // "prevalue" both fail, while "A4" passes.
    return !name.trimmed().isEmpty() && !name.contains(u'\\') &&
           name.compare(QStringLiteral("PreValue"), Qt::CaseInsensitive) != 0;
}

void TVL_CreateOften_Form::Button1Click()
{
    const QString name = OftenName_Edit->text();
    // Checked again so the callback never receives an unusable name; in that case the dialog
    // simply stays open.
    if (!UsableName(name))
        return;
    // The callback runs before accept(), whose done() clears the field; name already holds its own
    // copy of the text.
    FConfirmed(name);
    accept();
}

void TVL_CreateOften_Form::Button2Click() { reject(); }

void TVL_CreateOften_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base showEvent runs first, so geometry() is the shown geometry. Its centre picks the
    // screen.
    const QScreen *screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // frameGeometry includes the window frame, so the whole window is centred, not only its
        // client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TVL_CreateOften_Form::done(int result)
{
    OftenName_Edit->clear();
    QDialog::done(result);
}
