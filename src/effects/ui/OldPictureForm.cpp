/*
 * Adds the colour option of the background effect to the texture dialog. Whichever of the three
 * radio buttons is checked sets FOption and previews. The record carries the texture and that
 * option.
 */
#include "effects/ui/OldPictureForm.h"

#include "effects/CompositeRecords.h"
#include "i18n/Translation.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TOldPicture_Form::TOldPicture_Form(TEditorContext &context)
    : TTextureDialog(context, QStringLiteral("OldPicture_Form"), N_("배경효과"), tttOldPicture,
                     OldPictureTextureCount)
{
    auto *group = new QGroupBox(Tr("색상변환"), this);
    auto *column = new QVBoxLayout(group);
    const char *const captions[] = {N_("원본"), N_("무채화"), N_("세피아")};
    for (int option = 0; option < 3; ++option) {
        FOptions[option] = new QRadioButton(Tr(captions[option]), group);
        FOptions[option]->setObjectName(QStringLiteral("RadioButton%1").arg(option + 1));
        column->addWidget(FOptions[option]);
        connect(FOptions[option], &QRadioButton::toggled, this, [this, option](bool on) {
            // Each switch also unchecks the old button, whose toggled(false) must not preview a
            // second time.
            if (!on)
                return;
            FOption = option;
            Preview();
        });
    }
    // Checked after the connection, so the handler sets FOption to 0 and previews.
    FOptions[0]->setChecked(true);
    Controls()->addWidget(group);
}

void TOldPicture_Form::Showing()
{
    TTextureDialog::Showing();
    // Blocked so the reset to "원본" does not preview; FOption is set by hand instead.
    const QSignalBlocker quiet(FOptions[0]);
    FOption = 0;
    FOptions[0]->setChecked(true);
}

TOpRecord TOldPicture_Form::Record() const { return TextureRecord(tttOldPicture, FSel, FOption); }
