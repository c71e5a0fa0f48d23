#pragma once
// The interface language of the process. Interface texts are written in
// Korean, the source language, and marked in the code so that xgettext
// collects them (keywords Tr, N_ and _T): Tr translates at once, N_ only
// marks a text that a table holds and that is translated where it is shown.

#include "i18n/MessageCatalogue.h"

#include <QString>

#include <memory>

#define N_(korean) korean

// korean in the current language; korean itself without a translation.
QString Tr(const char *korean);
QString Tr(const QString &korean);

// True when text holds Hangul: a Korean text, not yet translated.
bool HoldsHangul(const QString &text);

// The catalogue in use (none for Korean) and its language code.
void SetCatalogue(std::shared_ptr<const TMessageCatalogue> catalogue, const QString &language);
std::shared_ptr<const TMessageCatalogue> CurrentCatalogue();
QString CurrentLanguage();

// While one lives, Tr gives the source texts: a window built in that time
// holds its Korean texts, which TranslateComponent then translates and
// keeps for later switches. Only the interface thread builds windows.
class TSourceTexts {
public:
    TSourceTexts();
    ~TSourceTexts();
    TSourceTexts(const TSourceTexts &) = delete;
    TSourceTexts &operator=(const TSourceTexts &) = delete;
};
