/*
 * Attaches keyboard shortcuts to menu actions looked up by name through the editor context, from
 * one static table of action names and keys. The constructor first adds the zoom and key-sheet
 * actions, so the table loop that follows can give them keys as well. The same table, filtered to
 * actions that exist, feeds the modal sheet that lists each key with its command caption. The
 * object is a child of the context and lives as long as it.
 */
#include "app/ui/ShortcutCommands.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Removes the accelerator mark of a caption ("파일(&F)").
QString PlainCaption(QString caption) { return caption.remove(u'&'); }

} // namespace

const QList<TShortcutCommands::TKey> &TShortcutCommands::Keys()
{
    static const QList<TKey> keys = {
        {QStringLiteral("N7"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QStringLiteral("N30"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {QStringLiteral("N31"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {QStringLiteral("N65"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("N42"), QKeySequence(Qt::CTRL | Qt::Key_C)},
        {QStringLiteral("N_PasteNew"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {QStringLiteral("N29"), QKeySequence(Qt::CTRL | Qt::Key_W)},
        {QStringLiteral("N_Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {QStringLiteral("N61"), QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {QStringLiteral("N63"), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {QStringLiteral("N51"), QKeySequence(Qt::CTRL | Qt::Key_0)},
        {QStringLiteral("N52"), QKeySequence(Qt::CTRL | Qt::Key_1)},
        {QStringLiteral("N_ZoomIn"), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {QStringLiteral("N_ZoomOut"), QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {QStringLiteral("N_Keys"), QKeySequence(Qt::Key_F1)},
    };
    return keys;
}

TShortcutCommands::TShortcutCommands(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName(QStringLiteral("ShortcutCommands"));
    QMenu *view = context.Menu(QStringLiteral("N3"));
    QMenu *keys = context.Menu(QStringLiteral("N60"));
    // The target button is looked up by name each time the action fires. If it is missing or
    // disabled the shortcut does nothing, so the zoom keys follow the buttons' enabled state.
    auto add = [&](QMenu *menu, const char *name, const QString &caption, const char *button) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, button] {
            if (auto *target = FContext.Find<QAbstractButton>(QLatin1String(button)); target && target->isEnabled())
                target->click();
        });
    };
    add(view, "N_ZoomIn", Tr("확대"), "Plus_PNGButton");
    add(view, "N_ZoomOut", Tr("축소"), "Minus_PNGButton");
    QAction *sheet = keys->addAction(Tr("단축키 목록"));
    sheet->setObjectName(QStringLiteral("N_Keys"));
    // The menu of keys never shows: its actions work through the window.
    context.Window()->addAction(sheet);
    connect(sheet, &QAction::triggered, this, &TShortcutCommands::ShowSheet);
    // A table name with no matching action is skipped, and its key goes unused.
    for (const TKey &key : Keys())
        if (QAction *action = context.Action(key.action)) {
            action->setShortcut(key.key);
            // The numeric keypad's plus and minus work as well.
            if (key.key == QKeySequence(Qt::CTRL | Qt::Key_Plus))
                action->setShortcuts({key.key, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
        }
}

// Rows keep the table's order and skip names with no action. The key is shown in the platform's
// native text, next to the action's caption with its & removed.
QList<QPair<QString, QString>> TShortcutCommands::SheetRows() const
{
    QList<QPair<QString, QString>> rows;
    for (const TKey &key : Keys())
        if (const QAction *action = FContext.Action(key.action))
            rows << qMakePair(key.key.toString(QKeySequence::NativeText), PlainCaption(action->text()));
    return rows;
}

void TShortcutCommands::ShowSheet()
{
    // The dialog lives on the stack and exec blocks until it closes; its children are parented to
    // it and go with it.
    QDialog sheet(FContext.Window());
    sheet.setObjectName(QStringLiteral("ShortcutSheet"));
    sheet.setWindowTitle(PlainCaption(Tr("단축키(K)")));
    auto *layout = new QVBoxLayout(&sheet);
    const QList<QPair<QString, QString>> rows = SheetRows();
    auto *table = new QTableWidget(int(rows.size()), 2, &sheet);
    table->setHorizontalHeaderLabels({Tr("단축키"), Tr("명령")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, &sheet);
    // The Close button emits rejected, which ends exec.
    connect(close, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    layout->addWidget(close);
    sheet.resize(360, 420);
    sheet.exec();
}
