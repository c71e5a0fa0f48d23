#pragma once
// "최근 파일" in the file menu: the photos added last (by the open dialog, a
// drop, the command line or a restored session), each opening again as if
// dropped; an entry whose file is gone is removed with a message.

#include <QObject>
#include <QSet>
#include <QStringList>

class QMenu;
class TEditorContext;

class TRecentFilesMenu : public QObject {
    Q_OBJECT
public:
    explicit TRecentFilesMenu(TEditorContext &context);

    // The entries as the menu shows them.
    QStringList Entries() const;
    // What choosing an entry does.
    void Choose(const QString &path);

private:
    void NotePhotos();
    void Rebuild();
    void Store(const QStringList &list);

    TEditorContext &FContext;
    QMenu *FMenu;
    // The photos already noted in this run, so that each addition counts once.
    QSet<QString> FNoted;
};
