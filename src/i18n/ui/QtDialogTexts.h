#pragma once
// Qt's own texts (the buttons of message boxes, the file and print
// dialogs) in the interface language.

#include <QString>

// Installs Qt's translation for language in place of the one before; a
// language Qt has no translation for gets Qt's English.
void FollowWithQtTexts(const QString &language);
