/*
 * Adds a recent-files submenu to the file menu of the context. Entries are read from and written
 * to a persistent store through ReadRecentFiles and WriteRecentFiles, whose errors are absorbed.
 * The submenu is rebuilt from the store each time it is about to show. Each PhotosChanged adds the
 * paths of newly open photos to the store. Choosing an entry either opens it through the context's
 * OpenPhotos or, if the file is gone, drops it from the store.
 */
#include "documents/ui/RecentFilesMenu.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/RecentFiles.h"
#include "platform/RegistryStore.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

TRecentFilesMenu::TRecentFilesMenu(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName(QStringLiteral("RecentFilesMenu"));
    QMenu *file = context.Menu(QStringLiteral("N1"));
    FMenu = new QMenu(TVL_DM::_T("최근 파일"), file);
    FMenu->setObjectName(QStringLiteral("N_Recent"));
    // Below "닫기", before the save commands.
    QAction *close = context.Action(QStringLiteral("N29"));
    const QList<QAction *> actions = file->actions();
    const qsizetype after = actions.indexOf(close);
    // Inserts after N29, or at the end when N29 is absent or last.
    file->insertMenu(after >= 0 && after + 1 < actions.size() ? actions[after + 1] : nullptr, FMenu);
    connect(FMenu, &QMenu::aboutToShow, this, &TRecentFilesMenu::Rebuild);
    connect(&context, &TEditorContext::PhotosChanged, this, &TRecentFilesMenu::NotePhotos);
    // An initial build sets the enabled state before the menu is first shown.
    Rebuild();
}

QStringList TRecentFilesMenu::Entries() const
{
    // A store read failure reads as an empty list, which disables the menu.
    try {
        return ReadRecentFiles();
    } catch (const ERegistryError &) {
        return {};
    }
}

void TRecentFilesMenu::Store(const QStringList &list)
{
    try {
        WriteRecentFiles(list);
    } catch (const ERegistryError &error) {
        // A write failure only logs a warning; the menu keeps showing the old stored list.
        qWarning("Recent files not stored: %s", error.what());
    }
}

void TRecentFilesMenu::NotePhotos()
{
    const TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    QStringList added;
    for (int i = 0; i < photos.Count(); ++i) {
        const QString &path = photos.GetItem(i).OriFilePath;
        // FNoted stops a photo from being re-added on every later PhotosChanged while it stays
        // open.
        if (!FNoted.contains(path)) {
            FNoted.insert(path);
            added << path;
        }
    }
    if (added.isEmpty())
        return;
    QStringList list = Entries();
    // Paths are merged one at a time in list order through WithRecentFile.
    for (const QString &path : std::as_const(added))
        list = WithRecentFile(list, path);
    Store(list);
}

void TRecentFilesMenu::Rebuild()
{
    FMenu->clear();
    const QStringList entries = Entries();
    for (int i = 0; i < entries.size(); ++i) {
        // The mnemonic digit is (i+1) % 10: entries 1-9 get 1-9, the tenth gets 0 and the eleventh
        // gets 1 again.
        const QString caption = QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QDir::toNativeSeparators(entries[i]));
        QAction *action = FMenu->addAction(caption);
        action->setObjectName(QStringLiteral("N_Recent%1").arg(i + 1));
        const QString path = entries[i];
        // The path is captured by value because entries is local to this rebuild.
        connect(action, &QAction::triggered, this, [this, path] { Choose(path); });
    }
    // An empty list leaves the submenu disabled.
    FMenu->setEnabled(!entries.isEmpty());
}

void TRecentFilesMenu::Choose(const QString &path)
{
    // A missing file is removed from the store and the menu rebuilt before the message, and
    // nothing is opened.
    if (!QFileInfo(path).isFile()) {
        QStringList list = Entries();
        list.removeAll(path);
        Store(list);
        Rebuild();
        ShowMessage(FContext.Window(), TVL_DM::_T("파일을 찾을 수 없어 최근 파일 목록에서 지웠습니다.") +
                                           QStringLiteral("\n\n") + QDir::toNativeSeparators(path));
        return;
    }
    // Opened again, it counts as the newest.
    FNoted.remove(path);
    if (FContext.OpenPhotos)
        FContext.OpenPhotos({path});
    NotePhotos();
}
