#pragma once
// The frame page "액자적용": the frames beside the program with their
// thumbnails, a preview on a click or an arrow key, "사진크기를 액자에 맞춤"
// and "저장", which logs the previewed frame. Leaving the page or any other
// end of pending canvas work drops an unsaved preview.

#include "platform/Bitmap32.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;
class TEditorContext;
class TVL_DM;

class TFramePanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_Album" and the frame list, and joins the mode's
    // entry and exit, the end of pending canvas work and the replay hooks.
    explicit TFramePanel(TEditorContext &context);
    ~TFramePanel() override;

    // Fills list with the frames of folder, thumbnails size × size.
    void LoadFrameList(const QString &folder, QListWidget *list, int size);
    // The photo as it was before any preview, framed with the frame name.
    void PreviewFrame(const QString &name, bool fit);
    // "저장": the previewed frame becomes an edit of the photo.
    void Button4Click();

    const TBitmap32 &AlbumTempBmp() const { return FAlbum_TempBmp; }
    QListWidget *Album_ListView = nullptr;
    QCheckBox *Size_Album_CheckBox = nullptr;
    QPushButton *Button4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PreviewSelected();
    // FAlbum_TempBmp := the photo; no preview is pending.
    void TakePhoto();
    // A pending preview goes: the photo is as before it.
    void DropPreview();
    int SelectedPhoto() const;

    TEditorContext &FContext;
    TVL_DM &FDataModule;
    int FAfterRebuild = 0;
    bool FCommitting = false;
    TBitmap32 FAlbum_TempBmp;
    // The previewed frame not yet saved (empty for none), its fit flag and
    // the view size it was built for.
    QString FAlbum_Path;
    int FAlbum_Init = 0;
    QSize FAlbum_View;
};
