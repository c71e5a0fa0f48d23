/*
 * The paper texture dialog: the shared texture list and effect, with the record's colour option
 * fixed at 0.
 */
#include "effects/ui/PaperForm.h"

#include "effects/CompositeRecords.h"
#include "i18n/Translation.h"

TPaper_Form::TPaper_Form(TEditorContext &context)
    : TTextureDialog(context, QStringLiteral("Paper_Form"), N_("종이질감"), tttPaper, PaperTextureCount)
{
}

TOpRecord TPaper_Form::Record() const { return TextureRecord(tttPaper, FSel, 0); }
