/*
 * Reads the network addresses and the reporting switch from the current user's registry key, and
 * supplies the program version and partner identifier.
 */
#include "update/NetworkSettings.h"

#include "app/DataModule.h"
#include "update/VersionNumber.h"

const QString NetworkKey = QStringLiteral("Software\\Vellumi\\Network");

TNetworkSettings TNetworkSettings::Read()
{
    // Text values are trimmed, so a value of only spaces counts as empty.
    const auto text = [](const char *name) {
        return TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, NetworkKey, QLatin1String(name)).trimmed();
    };
    TNetworkSettings settings;
    settings.AnalyticsURL = text("AnalyticsURL");
    settings.TrackingID = text("TrackingID");
    settings.InstallCounterURL = text("InstallCounterURL");
    settings.ExecutionCounterURL = text("ExecutionCounterURL");
    settings.PartnerCounterURL = text("PartnerCounterURL");
    settings.UpdateInfoURL = text("UpdateInfoURL");
    settings.HomePageURL = text("HomePageURL");
    settings.ReportingOff = TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, NetworkKey, QStringLiteral("ReportingOff"));
    return settings;
}

// A version macro that does not parse yields a default-constructed version number instead.
QString ProgramVersion() { return FormatVersion(ParseVersion(QStringLiteral(VELLUMI_VERSION)).value_or(TVersionNumber{})); }

QString PartnerID()
{
    return TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellumi"), QStringLiteral("PartnerID"));
}
