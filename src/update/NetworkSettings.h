#pragma once
// Where the program may send anything: the analytics service, the counters,
// the update information and the home page. They are settings under
// "Software\\Vellumi\\Network", all empty by default; an empty address is
// never contacted.

#include <QString>

extern const QString NetworkKey; // "Software\\Vellumi\\Network"

struct TNetworkSettings {
    // The analytics service ("https://host"); hits go to its "/collect".
    QString AnalyticsURL;
    // The analytics property identifier ("tid").
    QString TrackingID;
    QString InstallCounterURL;
    QString ExecutionCounterURL;
    QString PartnerCounterURL;
    QString UpdateInfoURL;
    QString HomePageURL;
    // The user's choice to send no usage report; the update check stays.
    bool ReportingOff = false;

    static TNetworkSettings Read();
};

// The program's version as four numbers, "2.0.0.0".
QString ProgramVersion();
// "PartnerID" under "Software\\Vellumi": the distribution partner, empty for
// the maker's own distribution.
QString PartnerID();
