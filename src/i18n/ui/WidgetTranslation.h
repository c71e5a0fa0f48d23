#pragma once
// Translating whole windows. A window is built with its Korean texts
// (TSourceTexts), then TranslateComponent translates every caption, title,
// tool tip and list item under it and keeps each text's source beside it,
// so that RetranslateComponent can translate it again after a switch. The
// user's own texts (edit fields), font family names and texts without a
// source (numbers, file names) are left as they are.

#include <QHash>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class TMessageCatalogue;

// Translated texts of the catalogue that was in use, each mapped to its one
// source; a text that several sources share maps to a null string. It lets
// a retranslation recognise a text the code set after the last walk.
using TReverseCatalogue = QHash<QString, QString>;
TReverseCatalogue ReverseOf(const TMessageCatalogue *catalogue);

void TranslateComponent(QWidget *window);
void RetranslateComponent(QWidget *window, const TReverseCatalogue &previous = {});
// Sets a label composed from a Korean format ("굵기 (1-%1)", marked with N_)
// and its arguments; every walk translates the format and fills it again.
void SetFormattedText(QLabel *label, const char *format, const QStringList &arguments);

// True for a window TranslateComponent has walked.
bool IsTranslated(const QWidget *window);
