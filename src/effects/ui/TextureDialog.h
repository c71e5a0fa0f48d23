#pragma once
// The texture dialogs ("배경효과", "종이질감"): a list of numbered textures
// with their thumbnails; choosing one lays it over the photo at once. They
// show no progress bar.

#include "effects/Textures.h"
#include "effects/ui/FilterDialog.h"

class QListWidget;

class TTextureDialog : public TFilterDialog {
    Q_OBJECT
public:
    TTextureDialog(TEditorContext &context, const QString &objectName, const char *caption, TTextureType type,
                   int count);

    QListWidget *TextureList = nullptr;
    // The selected texture, from 0.
    int FSel = 0;

protected:
    TTextureType TextureType() const { return FType; }
    void Showing() override;
    bool Prepare() override;
    bool RunEffect(TBitmap32 &photo, const TProgress &progress) override;
    // The colour option of the background effect; 0 for the paper.
    virtual int Option() const { return 0; }

private:
    TTextureType FType;
    TBitmap32 FTexture;
};
