/*
 * Runs a modal open dialog for one existing file. An out-of-range preselected index selects an
 * empty filter name.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

QString ChooseExistingFile(QWidget *parent, const QStringList &filters, int preselected)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(preselected));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return {};
}
