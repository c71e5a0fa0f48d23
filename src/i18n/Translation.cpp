/*
 * Keeps the process-wide catalogue and language code under a mutex and translates source texts
 * through them. Readers take a copy of the shared pointer, so a catalogue replaced by SetCatalogue
 * stays alive until every Tr using it returns. TSourceTexts counts live scopes; while any scope
 * lives, Tr on the interface thread returns texts untranslated.
 */
#include "i18n/Translation.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace {

struct TLanguageState {
    std::mutex Lock;
    std::shared_ptr<const TMessageCatalogue> Catalogue;
    // Starts as Korean with no catalogue, so Tr passes texts through until a language is
    // activated.
    QString Language = QStringLiteral("ko-KR");
};

TLanguageState &State()
{
    static TLanguageState state;
    return state;
}

std::atomic<int> SourceScopes{0};

} // namespace

QString Tr(const char *korean) { return Tr(QString::fromUtf8(korean)); }

QString Tr(const QString &korean)
{
    // Only the application's thread gets source texts; other threads keep translating while a
    // window is built.
    if (SourceScopes.load() > 0 && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        return korean;
    const std::shared_ptr<const TMessageCatalogue> catalogue = CurrentCatalogue();
    if (!catalogue)
        return korean;
    const QString text = catalogue->Find(korean);
    return text.isNull() ? korean : text;
}

void SetCatalogue(std::shared_ptr<const TMessageCatalogue> catalogue, const QString &language)
{
    std::lock_guard guard(State().Lock);
    State().Catalogue = std::move(catalogue);
    State().Language = language;
}

std::shared_ptr<const TMessageCatalogue> CurrentCatalogue()
{
    std::lock_guard guard(State().Lock);
    return State().Catalogue;
}

QString CurrentLanguage()
{
    std::lock_guard guard(State().Lock);
    return State().Language;
}

TSourceTexts::TSourceTexts() { ++SourceScopes; }

TSourceTexts::~TSourceTexts() { --SourceScopes; }

bool HoldsHangul(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Three code-point ranges; any one character inside them is enough.
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F))
            return true;
    }
    return false;
}
