#pragma once
// The menu "언어(&L)": the system's language and one item per offered
// language; a choice switches the language at once and translates every
// window that was translated before.

#include <QObject>
#include <QStringList>

class QAction;
class QActionGroup;
class TEditorContext;

class TLanguageMenu : public QObject {
    Q_OBJECT
public:
    explicit TLanguageMenu(TEditorContext &context);

    // Switches to code (empty: the system's language), retranslates the
    // open windows and tells the panels (Retranslated).
    void Switch(const QString &code);

private:
    void CheckLanguageInUse();

    TEditorContext &FContext;
    QStringList FLangList;
    QActionGroup *FGroup;
    QAction *mnuLangAuto;
};
