// A stand-in process for the single-instance test: claims the instance and
// reports on standard output what happened.

#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Parameters: the socket name, then the files to hand over.
    TSingleInstance instance(app.arguments().value(1));
    QTextStream out(stdout);
    if (!instance.Claim(app.arguments().mid(2))) {
        out << "secondary" << Qt::endl;
        return 0;
    }
    out << "primary" << Qt::endl;
    QObject::connect(&instance, &TSingleInstance::FilesRequested, [&](const QStringList &files) {
        for (const QString &file : files)
            out << "open " << file << Qt::endl;
    });
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, [&] {
        out << "raise" << Qt::endl;
        app.quit();
    });
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    return app.exec();
}
