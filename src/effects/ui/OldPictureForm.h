#pragma once
// "배경효과": 17 background textures over the photo in its own colours,
// grey or sepia.

#include "effects/ui/TextureDialog.h"

class QRadioButton;

class TOldPicture_Form : public TTextureDialog {
    Q_OBJECT
public:
    explicit TOldPicture_Form(TEditorContext &context);

    // 0 "원본", 1 "무채화", 2 "세피아".
    int FOption = 0;
    QRadioButton *OptionButton(int option) const { return FOptions[option]; }

protected:
    TOpRecord Record() const override;
    void Showing() override;
    int Option() const override { return FOption; }

private:
    QRadioButton *FOptions[3] = {};
};
