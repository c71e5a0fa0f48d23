#pragma once
// The usual keys on the menu commands that have them, zoom in and out in
// the view menu, and F1, a sheet of every key.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class TEditorContext;

class TShortcutCommands : public QObject {
    Q_OBJECT
public:
    explicit TShortcutCommands(TEditorContext &context);

    // The keys in the order the sheet lists them, with their actions.
    struct TKey {
        QString action;
        QKeySequence key;
    };
    static const QList<TKey> &Keys();
    // The sheet's rows: the key as text, the command's caption.
    QList<QPair<QString, QString>> SheetRows() const;
    void ShowSheet();

private:
    TEditorContext &FContext;
};
