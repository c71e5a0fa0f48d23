// The editor's start: one instance per user (a later start hands its files
// to it), the data module first, then the main window and its small
// windows, the offer of a kept session and the files of the command line,
// then the event loop.

#include "app/CommandLineFiles.h"
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "i18n/ui/QtDialogTexts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SingleInstance.h"
#include "session/ui/SessionKeeper.h"
#include "ResourcePictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vellumi"));
    app.setDesktopFileName(QStringLiteral("vellumi"));
    app.setWindowIcon(QIcon(QPixmap::fromImage(LoadResourcePicture(QStringLiteral("VELLUMI")))));

    // A parameter taken as the language is no file.
    const QStringList parameters = app.arguments().mid(1);
    const TStartLanguage startLanguage = TVL_DM::StartLanguage(parameters);
    const QStringList files = CommandLineFiles(parameters, QDir::currentPath(), {startLanguage.ArgumentIndex});
    TSingleInstance instance;
    if (!instance.Claim(files))
        return 0;

    // The interface language before any window: the stored one or a code on
    // the command line; Qt's own dialogs (open, save, print) follow it.
    const TLanguageSwitch language = TVL_DM::ApplyLanguage(startLanguage.Language);
    FollowWithQtTexts(language.Language);
    if (!language.Warning.isEmpty())
        ShowError(nullptr, QStringLiteral("Localization problem\n\n") + language.Warning);

    TVL_DM dataModule;
    dataModule.StartUsageReporting();
    TVL_Main_Form mainForm(&dataModule);
    TSessionKeeper session(mainForm.Context());
    QObject::connect(&instance, &TSingleInstance::FilesRequested, &session, &TSessionKeeper::OpenFiles);
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &mainForm, &TVL_Main_Form::RaiseFromAnotherStart);
    mainForm.show();
    QTimer::singleShot(0, &session, [&session, files] { session.Start(files); });
    return app.exec();
}
