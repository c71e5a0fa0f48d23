/*
 * The shared base of the texture dialogs: a list of numbered thumbnails whose current row sets
 * FSel and previews. Prepare loads the chosen texture into FTexture and reports a file that cannot
 * be read. RunEffect lays FTexture over the photo, either as paper or as an old-picture background
 * using the subclass's Option.
 */
#include "effects/ui/TextureDialog.h"

#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"

#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QSize ThumbSize(64, 48);

// The texture over a light ground, as it would lie over a photo.
QIcon Thumbnail(TTextureType type, int index)
{
    QPixmap thumb(ThumbSize);
    // Light grey ground; the texture is scaled into 64 × 48 over it.
    thumb.fill(QColor(200, 200, 200));
    try {
        const TBitmap32 texture = LoadTexture(type, index);
        QPainter painter(&thumb);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), ThumbSize), texture.ToImage());
    } catch (const std::exception &) {
        // A texture that does not read shows the bare ground; choosing it says why.
    }
    return QIcon(thumb);
}

} // namespace

TTextureDialog::TTextureDialog(TEditorContext &context, const QString &objectName, const char *caption,
                               TTextureType type, int count)
    : TFilterDialog(context, objectName, caption, 0, false), FType(type)
{
    TextureList = new QListWidget(this);
    TextureList->setObjectName(QStringLiteral("TreeView1"));
    TextureList->setIconSize(ThumbSize);
    TextureList->setMinimumSize(180, 300);
    for (int i = 0; i < count; ++i)
        TextureList->addItem(
            new QListWidgetItem(Thumbnail(type, i), QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0'))));
    Controls()->addWidget(TextureList);
    connect(TextureList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes from a cleared list.
        if (row < 0)
            return;
        FSel = row;
        Preview();
    });
}

void TTextureDialog::Showing()
{
    FSel = 0;
    // Quiet, so reopening on row 0 does not preview from here.
    const QSignalBlocker quiet(TextureList);
    TextureList->setCurrentRow(0);
}

bool TTextureDialog::Prepare()
{
    try {
        FTexture = LoadTexture(FType, FSel);
        return true;
    } catch (const std::exception &) {
        // The message names the file path of the texture that could not be read.
        ShowError(this, Tr("질감 파일을 읽을 수 없습니다.") + QStringLiteral("\n") + TexturePath(FType, FSel));
        return false;
    }
}

bool TTextureDialog::RunEffect(TBitmap32 &photo, const TProgress &)
{
    if (FType == tttPaper)
        ApplyPaperTexture(photo, FTexture);
    else
        ApplyOldPictureTexture(photo, FTexture, Option());
    return true;
}
