#pragma once
// Which languages the program offers and which one it starts in. Catalogues
// are "locale/<code>/Vellumi.mo", else "locale/<first two letters>/", under
// the artwork roots (beside the programs, then ../share/vellumi).

#include <QString>
#include <QStringList>

extern const QString KoreanLanguage; // "ko-KR", the source language

// A code as the user may write it ("en_US") in the form of the catalogue
// folders ("en-US").
QString NormalLanguageCode(const QString &code);

// The catalogue file of a language, or an empty string.
QString CataloguePath(const QString &code);

// The languages that have a catalogue, sorted.
QStringList GetListOfLanguages();

// The English name of the language of a code ("Korean"), from Qt's locale
// data; the code itself when the code names no known language.
QString ISO2Language(const QString &code);

// The start-up language: the stored one, unless the command line has more
// than one parameter and one of them, read with "_" as "-", is an offered
// language (Korean or one of languages); the first such wins.
// ArgumentIndex is its index in parameters (which hold no program name),
// -1 when none was taken: that parameter is no file to open.
struct TStartLanguage {
    QString Language;
    int ArgumentIndex = -1;
};
TStartLanguage ChooseStartLanguage(const QString &stored, const QStringList &parameters,
                                   const QStringList &languages);

// Switches the process to code (empty: the system's language): its
// catalogue when it has one, else for any language but Korean the English
// one. Language is the language then in use; Warning tells why a catalogue
// found was not used.
struct TLanguageSwitch {
    QString Language;
    QString Warning;
};
TLanguageSwitch ActivateLanguage(const QString &code);
