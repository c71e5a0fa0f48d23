/*
 * Reads, writes and compares the stored date that holds back the update window.
 */
#include "update/UpdateDate.h"

#include "app/DataModule.h"
#include "platform/RegistryStore.h"

QDate StoredUpdateDate()
{
    try {
        return QDate::fromString(TVL_DM::Update().trimmed(), QStringLiteral("yyyy-MM-dd"));
    } catch (const ERegistryError &) {
        return {};
    }
}

void StoreUpdateDate(const QDate &date) { TVL_DM::SetUpdate(date.toString(Qt::ISODate)); }

bool UpdateWindowAllowed(const QDate &today)
{
    const QDate stored = StoredUpdateDate();
    return !stored.isValid() || stored <= today;
}

bool UpdateWeekSkipped(const QDate &today)
{
    const QDate stored = StoredUpdateDate();
    return stored.isValid() && today < stored;
}

// Adds exact seconds, then takes the date of that moment.
QDate WeekFrom(const QDateTime &now) { return now.addSecs(168 * 3600).date(); }
