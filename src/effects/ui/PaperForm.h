#pragma once
// "종이질감": 20 paper textures laid faintly over the photo.

#include "effects/ui/TextureDialog.h"

class TPaper_Form : public TTextureDialog {
    Q_OBJECT
public:
    explicit TPaper_Form(TEditorContext &context);

protected:
    TOpRecord Record() const override;
};
