#pragma once
// The commands on open photos: adding them, switching the current one,
// removing them, saving, the clipboard and printing.

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QThreadPool>

#include <functional>

class QPrinter;
class QAbstractButton;
class TBitmap32;
class TEditorContext;
class TPhotoStrip;
class TVL_DM;
struct THistorySession;
struct TSession;

class TDocumentCommands : public QObject {
    Q_OBJECT
public:
    // Takes the photo strip and the file commands of the window by their
    // names and provides the context's SelectedPhoto and ReloadPhoto.
    explicit TDocumentCommands(TEditorContext &context);
    ~TDocumentCommands() override;

    // Adds photos: with AAddDragAndDrop every path of ADropList, otherwise
    // the one chosen in the open dialog. ABtnClick: the "추가" button
    // started it (the pointer goes back where it was).
    void ImageOpen(bool ABtnClick, bool AAddDragAndDrop, const QStringList &ADropList = {});
    // A left press on the strip: the clicked photo becomes current.
    void ImgOpen_ListViewMouseDown(int row, bool insideItem);
    void SwitchToSelectedPhoto();
    void ReloadPhoto(int AIndex);
    // "제거": asks for an edited photo; returns false when cancelled or when
    // the save asked for failed.
    bool RemoveSelectedPhoto();
    void RemoveAllPhotos();
    // Puts back the photos of a kept session with their logs and positions;
    // only the selected one is decoded (the others' thumbnails follow from
    // a worker thread). Photos already open are skipped.
    void RestorePhotos(const TSession &session);

    // False when nothing was written (no photo, the GIF mode, a failed write).
    bool QuickSave();
    void SaveAs();
    void ChooseDefaultFolder();
    // The close-time question about every edited photo; true when the user
    // cancels the close or a save asked for failed. Otherwise every photo
    // was saved or answered and the list is emptied.
    bool AskSave();
    void CopyToClipboard();
    void Print();
    // Where a width x height picture lands on a page pageWidth pixels wide:
    // fitted to the width, top-left aligned.
    static QRect PrintTarget(int pageWidth, int width, int height);

    // The default save folder: the desktop until the user chooses one.
    QString defaultPath;
    bool defaultPathFlag = false;
    int FListLastIndex = 0;
    bool FListMode = false;
    QPoint FBtn_Pt;
    // The open dialog's answer; tests set it to avoid the dialog.
    std::function<QString()> ChooseOpenFile;
    std::function<QString(const QString &proposed)> ChooseSaveFile;
    std::function<QString()> ChooseFolder;
    // The print dialog; false when cancelled.
    std::function<bool(QPrinter &)> ChoosePrinter;

    // The selected photo's position in the list, -1 for none.
    int SelectedPhoto() const;

private:
    THistorySession Session();
    // damaged collects "name: damage" for a photo that decoded past damage.
    bool AddPhoto(const QString &path, QString *failure, QStringList *damaged);
    void RebuildStrip();
    void ClearViews();
    bool WriteCanvas(const QString &requested, QString *written);
    // What the clipboard and the printer take.
    void CanvasPicture(TBitmap32 &picture);
    void ReportDecodeFailures(const QStringList &failures);
    void ReportDamage(const QStringList &damaged);
    void ThumbnailLater(const QString &path);
    // Saves the edited photos chosen in the close question under their
    // targets; false after the first that fails (its error shown).
    bool SaveForClose(const QList<int> &photos, const QStringList &targets);
    void Refit();
    void Connect();

    TEditorContext &FContext;
    TVL_DM &FDataModule;
    TPhotoStrip *FStrip;
    QList<QAbstractButton *> FHistoryButtons; // disabled while a switch runs
    int FAfterDecode = 0;
    // One thumbnail per open photo, made when it was added; they show the
    // file as opened, so a rebuilt strip reuses them.
    QList<QImage> FThumbnails;
    // Thumbnails of restored photos, decoded off the window's thread; it is
    // waited for before the panel goes.
    QThreadPool FThumbnailPool;
};
