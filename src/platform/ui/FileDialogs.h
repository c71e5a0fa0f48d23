#pragma once
// The open dialog for one existing file, as the photo and GIF lists use it.

#include <QString>
#include <QStringList>

class QWidget;

// The chosen file, or an empty string when the dialog is cancelled.
QString ChooseExistingFile(QWidget *parent, const QStringList &filters, int preselected);
