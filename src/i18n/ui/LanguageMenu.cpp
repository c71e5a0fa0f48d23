/*
 * Builds the language menu and switches language from it. The constructor adds a checkable
 * system-language entry and then one entry per catalogue language, with Korean always included,
 * all in one exclusive QActionGroup. Switch takes the reverse of the old catalogue before applying
 * the new language. That reverse lets every window translated earlier be traced back to its source
 * texts and translated anew.
 */
#include "i18n/ui/LanguageMenu.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"
#include "i18n/ui/QtDialogTexts.h"
#include "i18n/ui/WidgetTranslation.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QWidget>

TLanguageMenu::TLanguageMenu(TEditorContext &context)
    : QObject(&context), FContext(context), FGroup(new QActionGroup(this))
{
    QMenu *menu = context.Menu(QStringLiteral("mnuLanguage"));
    mnuLangAuto = menu->addAction(Tr("시스템의 기본 언어(&A)"));
    mnuLangAuto->setObjectName(QStringLiteral("mnuLangAuto"));
    mnuLangAuto->setCheckable(true);
    mnuLangAuto->setChecked(true);
    FGroup->addAction(mnuLangAuto);
    connect(mnuLangAuto, &QAction::triggered, this, [this] { Switch(QString()); });
    menu->addSeparator();

    FLangList = GetListOfLanguages();
    // Korean needs no catalogue, so it is added when no folder offers it.
    if (!FLangList.contains(KoreanLanguage, Qt::CaseInsensitive))
        FLangList << KoreanLanguage;
    FLangList.sort(Qt::CaseInsensitive);
    for (int i = 0; i < FLangList.size(); ++i) {
        // Language names are the same in every language: no source text.
        QAction *item = menu->addAction(ISO2Language(FLangList[i]));
        item->setObjectName(QStringLiteral("mnuLang_") + FLangList[i]);
        item->setData(i);
        item->setCheckable(true);
        FGroup->addAction(item);
        // The lambda captures the index; FLangList is not changed after this loop, so the index
        // keeps naming the same code.
        connect(item, &QAction::triggered, this, [this, i] { Switch(FLangList[i]); });
    }
    CheckLanguageInUse();
}

void TLanguageMenu::Switch(const QString &code)
{
    // Must run before ApplyLanguage: afterwards CurrentCatalogue is the new one, and texts already
    // shown could not be traced back.
    const TReverseCatalogue previous = ReverseOf(CurrentCatalogue().get());
    const TLanguageSwitch applied = TVL_DM::ApplyLanguage(code);
    FollowWithQtTexts(applied.Language);
    const QFont messageFont = QApplication::font("QMessageBox");
    for (QWidget *window : QApplication::topLevelWidgets())
        if (IsTranslated(window)) {
            RetranslateComponent(window, previous);
            window->setFont(messageFont);
        }
    Q_EMIT FContext.Retranslated();
    // The system entry stays checked for an empty code even though a concrete language is now in
    // use.
    if (code.isEmpty())
        mnuLangAuto->setChecked(true);
    else
        CheckLanguageInUse();
    if (!applied.Warning.isEmpty())
        ShowError(FContext.Window(), QStringLiteral("Localization problem\n\n") + applied.Warning);
}

void TLanguageMenu::CheckLanguageInUse()
{
    const QString inUse = TVL_DM::LanguageInUse();
    for (int i = 0; i < FLangList.size(); ++i)
        if (FLangList[i].compare(inUse, Qt::CaseInsensitive) == 0)
            FGroup->actions()[i + 1]->setChecked(true);
}
