// The editor with its session keeper in a process of its own, driven line
// by line on standard input, for the kill-and-restore test: the main window
// and the session exactly as the editor makes them, the restore question
// answered by the first parameter ("yes" or "no"), message boxes answered
// with OK and told on standard output.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PhotoStrip.h"
#include "history/ui/HistoryCommands.h"
#include "session/ui/SessionKeeper.h"

#include <QtWidgets>

#include <functional>
#include <iostream>

#include <unistd.h>

namespace {

// std::endl flushes after every line, so the test, which reads the pipe line by line, gets each
// line as soon as it is said.
void Say(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vellumi"));
    const QStringList args = app.arguments();
    // args.value(1) is an empty string when no argument is given, so a missing answer counts as
    // "no".
    const bool restore = args.value(1) == QLatin1String("yes");

    TVL_DM dataModule;
    TVL_Main_Form form(&dataModule);
    TSessionKeeper keeper(form.Context());
    // Only the question's text from its third line on (section 2 when split at '\n') is reported
    // after "asked"; the fixed answer is then returned.
    keeper.AskRestore = [restore](const QString &question) {
        Say(QStringLiteral("asked ") + question.section(u'\n', 2));
        return restore;
    };
    // A modal message box runs its own event loop. This 20 ms poll clicks OK on whatever box is
    // active, so commands keep being read. Newlines in the box's text become '|' so the message
    // stays on one output line.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            Say(QStringLiteral("message ") + box->text().replace(u'\n', u'|'));
            box->button(QMessageBox::Ok)->click();
        }
    });
    answering.start(20);
    form.show();
    // Arguments after the answer go to Start as files to open. "ready" is printed only after Start
    // returns, so the restore question and any messages come before it.
    keeper.Start(args.mid(2));
    Say(QStringLiteral("ready"));

    // Commands: "turn", "undo", "select N", "paste", "mode ACTION", "state".
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    // run is declared here but assigned below. The notifier's handler captures it by reference, so
    // the handler calls the assigned function.
    std::function<void(const QString &)> run;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        // One read may bring part of a line or several lines. The bytes collect in pending, each
        // complete line is run in order, and a trailing partial line waits for the next read. End
        // of input or an error disables the notifier.
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, qsizetype(got));
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            run(line);
        }
    });
    run = [&](const QString &line) {
        const QStringList words = line.split(u' ');
        const QString command = words.value(0);
        if (command == QLatin1String("turn")) {
            form.MenuAction(QStringLiteral("N901"))->trigger();
        } else if (command == QLatin1String("undo")) {
            form.History()->Undo_ButtonClick();
        } else if (command == QLatin1String("select")) {
            form.PhotoStrip()->setCurrentRow(words.value(1).toInt());
            form.Documents()->SwitchToSelectedPhoto();
        } else if (command == QLatin1String("paste")) {
            // The pasted picture is 30 wide and 20 high; after one turn the test expects "canvas
            // 20x30".
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(QColor(200, 100, 0));
            QApplication::clipboard()->setImage(picture);
            form.MenuAction(QStringLiteral("N_PasteNew"))->trigger();
        } else if (command == QLatin1String("mode")) {
            form.MenuAction(words.value(1))->trigger();
        } else if (command == QLatin1String("state")) {
            // Flush is called before anything is printed, so the report lines are written only
            // after Flush returns.
            keeper.Flush();
            const TUndoRedoImgList &photos = dataModule.FUndoRedoImgList;
            for (int i = 0; i < photos.Count(); ++i) {
                const TUndoRedoImgListItem &photo = photos.GetItem(i);
                QStringList records;
                for (int r = 0; r < photo.UndoRedoList->Count(); ++r)
                    records << photo.UndoRedoList->GetItem(r).Apply_Str;
                // One line per photo: "photo POSITION COUNT PATH [records joined by ';']". An
                // unedited photo reads "photo -1 0 PATH []".
                Say(QStringLiteral("photo %1 %2 %3 [%4]")
                        .arg(photo.Index)
                        .arg(photo.UndoRedoList->Count())
                        .arg(photo.OriFilePath, records.join(u';')));
            }
            Say(QStringLiteral("selected %1").arg(form.Documents()->SelectedPhoto()));
            Say(QStringLiteral("mode %1").arg(int(form.Context().Mode())));
            Say(QStringLiteral("canvas %1x%2")
                    .arg(form.Canvas().Bitmap().Width())
                    .arg(form.Canvas().Bitmap().Height()));
            // "end" closes every report; the test's ReadUntil stops on it.
            Say(QStringLiteral("end"));
        }
    };
    return app.exec();
}
