/*
 * The data module's bodies. The constructor fills the replay engine with appliers, usage reporting
 * starts on request, and each Reg_ function ignores its root-key argument and forwards to a fresh
 * TRegistryStore. Update, the start language and the language switch read and write text values
 * under VellumiKey through those same functions.
 */
#include "app/DataModule.h"

#include "history/ApplierRegistry.h"
#include "i18n/Translation.h"
#include "platform/RegistryStore.h"
#include "update/UsageReporter.h"

const QString VellumiKey = QStringLiteral("Software\\Vellumi\\");

// Appliers are registered once, in the constructor, so FReplay already holds them when the module
// is first used.
TVL_DM::TVL_DM() { RegisterAllAppliers(FReplay.Appliers); }

// Defaulted here, where TUsageReporter is a complete type, so the unique_ptr can destroy it; the
// header only forward-declares the class.
TVL_DM::~TVL_DM() = default;

void TVL_DM::StartUsageReporting()
{
    // A report is never worth a failed start: settings that do not read
    // send nothing.
    try {
        FUsageReporter = std::make_unique<TUsageReporter>();
        FUsageReporter->Start();
    } catch (const std::exception &) {
        // Drops a reporter whose constructor or Start threw, leaving FUsageReporter null.
        FUsageReporter.reset();
    }
}

bool TVL_DM::Reg_B_Read(TRootKey, const QString &ARegPath, const QString &AKeyName)
{
    // Each call builds a new TRegistryStore; no store object is kept between calls.
    return TRegistryStore().ReadBool(ARegPath, AKeyName);
}

void TVL_DM::Reg_B_Write(TRootKey, const QString &AOpenKey, const QString &AKeyName, bool ABoolean)
{
    TRegistryStore().WriteBool(AOpenKey, AKeyName, ABoolean);
}

int TVL_DM::Reg_I_Read(TRootKey, const QString &ARegPath, const QString &AKeyName)
{
    return TRegistryStore().ReadInt(ARegPath, AKeyName);
}

void TVL_DM::Reg_I_Write(TRootKey, const QString &AOpenKey, const QString &AKeyName, int AInt)
{
    TRegistryStore().WriteInt(AOpenKey, AKeyName, AInt);
}

double TVL_DM::Reg_F_Read(TRootKey, const QString &ARegPath, const QString &AKeyName)
{
    return TRegistryStore().ReadFloat(ARegPath, AKeyName);
}

void TVL_DM::Reg_F_Write(TRootKey, const QString &AOpenKey, const QString &AKeyName, double AFloat)
{
    TRegistryStore().WriteFloat(AOpenKey, AKeyName, AFloat);
}

QString TVL_DM::Reg_S_Read(TRootKey, const QString &ARegPath, const QString &AKeyName)
{
    return TRegistryStore().ReadString(ARegPath, AKeyName);
}

void TVL_DM::Reg_S_Write(TRootKey, const QString &AOpenKey, const QString &AKeyName, const QString &AStr)
{
    TRegistryStore().WriteString(AOpenKey, AKeyName, AStr);
}

bool TVL_DM::Reg_E_Read(TRootKey, const QString &AKeyName) { return TRegistryStore().KeyExists(AKeyName); }

void TVL_DM::Reg_GetItem(TRootKey, const QString &AKeyName, QStringList &AStrList)
{
    AStrList = TRegistryStore().SubKeys(AKeyName);
}

void TVL_DM::Reg_D(TRootKey, const QString &AKeyName) { TRegistryStore().DeleteKey(AKeyName); }

QString TVL_DM::Update() { return Reg_S_Read(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Update")); }

void TVL_DM::SetUpdate(const QString &value)
{
    Reg_S_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Update"), value);
}

QString TVL_DM::_T(const QString &message) { return Tr(message); }

QString TVL_DM::_T(const char *message) { return Tr(message); }

TStartLanguage TVL_DM::StartLanguage(const QStringList &parameters)
{
    // The stored "Language" value, the parameters and the available languages all go to
    // ChooseStartLanguage, which makes the choice.
    return ChooseStartLanguage(Reg_S_Read(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Language")), parameters,
                               GetListOfLanguages());
}

TLanguageSwitch TVL_DM::ApplyLanguage(const QString &code)
{
    TLanguageSwitch applied = ActivateLanguage(code);
    // Stores the language actually applied, not the code asked for, so a fallback language is what
    // the next start reads.
    Reg_S_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Language"), applied.Language);
    return applied;
}

QString TVL_DM::LanguageInUse() { return CurrentLanguage(); }
