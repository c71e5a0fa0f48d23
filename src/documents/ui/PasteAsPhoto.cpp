/*
 * Adds a command to the edit menu of the context that writes the clipboard's picture to a new file
 * and opens it. The constructor builds the action and places it; Paste does the work each time the
 * action is triggered. Paste reads the clipboard, derives a path from the folder and the current
 * time, writes the picture there, and only on success hands the path to the context's OpenPhotos.
 */
#include "documents/ui/PasteAsPhoto.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/ImageCodecs.h"
#include "documents/PastedPhotos.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QMenu>

TPasteAsPhoto::TPasteAsPhoto(TEditorContext &context, QString folder)
    : QObject(&context), FContext(context), FFolder(folder.isEmpty() ? PastedFolder() : std::move(folder))
{
    setObjectName(QStringLiteral("PasteAsPhoto"));
    QMenu *edit = context.Menu(QStringLiteral("N2"));
    auto *paste = new QAction(TVL_DM::_T("새 사진으로 붙여넣기"), edit);
    paste->setObjectName(QStringLiteral("N_PasteNew"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Beside "클립보드에 이미지 복사".
    const QList<QAction *> actions = edit->actions();
    const qsizetype copy = actions.indexOf(context.Action(QStringLiteral("N42")));
    // insertAction with nullptr appends, so the action goes last when N42 is absent or is the last
    // action. With N42 at index 3 of 5 actions, the new action goes before index 4.
    edit->insertAction(copy >= 0 && copy + 1 < actions.size() ? actions[copy + 1] : nullptr, paste);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
}

QString TPasteAsPhoto::Paste()
{
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull()) {
        ShowMessage(FContext.Window(), TVL_DM::_T("클립보드에 이미지가 없습니다."));
        return {};
    }
    // Two pastes in the same instant would derive their path from the same timestamp.
    const QString path = PastedPhotoPath(FFolder, QDateTime::currentDateTime());
    try {
        // Creates the folder and any missing parents before the write.
        QDir().mkpath(FFolder);
        TBitmap32 photo;
        // Conversion to RGB32 gives the bitmap one fixed 32-bit layout, whatever format the
        // clipboard delivered.
        photo.Assign(picture.convertToFormat(QImage::Format_RGB32));
        SavePhotoFile(path, photo);
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), TVL_DM::_T("파일을 저장하지 못했습니다.") + QStringLiteral("\n\n") +
                                         QDir::toNativeSeparators(path) + u'\n' + QString::fromUtf8(error.what()));
        return {};
    }
    // With OpenPhotos unset, the file is still written and its path returned, but it is not
    // opened.
    if (FContext.OpenPhotos)
        FContext.OpenPhotos({path});
    return path;
}
