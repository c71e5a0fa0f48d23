#pragma once
// The "Update" value: the date before which the update window is not shown,
// stored as YYYY-MM-DD. A value in any other form reads as no date.

#include <QDate>
#include <QDateTime>

QDate StoredUpdateDate();
void StoreUpdateDate(const QDate &date);
// The window may show today unless the stored date lies after today.
bool UpdateWindowAllowed(const QDate &today);
// "일주일 동안 표시하지 않음" is in force: today lies before the stored date.
bool UpdateWeekSkipped(const QDate &today);
// The date 168 hours from now.
QDate WeekFrom(const QDateTime &now);
