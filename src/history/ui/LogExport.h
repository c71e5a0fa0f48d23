#pragma once
// "편집 기록 내보내기…" of the edit menu: writes the selected photo's
// records up to its position to a text file that `vellumi-cli replay --log`
// and `vellumi-cli batch --log` read.

#include <QObject>
#include <QString>

#include <functional>

class TEditorContext;

class TLogExport : public QObject {
    Q_OBJECT
public:
    // Takes the action "N_ExportLog" of the window by name.
    explicit TLogExport(TEditorContext &context);

    void Export();

    // The save dialog's answer for a proposed name; tests set it to avoid
    // the dialog. An empty answer cancels.
    std::function<QString(const QString &proposed)> ChooseSaveFile;

private:
    TEditorContext &FContext;
};
