/*
 * Modal message boxes captioned with the application's display name. Every variant goes through
 * Run, which maps the result to a standard button.
 */
#include "platform/ui/MessageBoxes.h"

#include <QGuiApplication>

namespace {

QMessageBox::StandardButton Run(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons, parent);
    // Pressing Escape or closing the box picks this button.
    box.setEscapeButton(escape);
    const int result = box.exec();
    // A result of 0 (QMessageBox::NoButton) is reported as the escape button, so callers always
    // get one of the buttons offered.
    return result == 0 ? escape : QMessageBox::StandardButton(result);
}

} // namespace

void ShowMessage(QWidget *parent, const QString &text)
{
    Run(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget *parent, const QString &text)
{
    Run(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text)
{
    return Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               QMessageBox::Cancel);
}

// Cancel, Escape and closing all give false.
bool AskOkCancel(QWidget *parent, const QString &text)
{
    return Run(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) ==
           QMessageBox::Ok;
}
