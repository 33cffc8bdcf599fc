#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Reads throw JsonRecordError on a present key of the wrong JSON type.

struct IdentityHintHandle {
    QString platform;
    QString handle;

    static IdentityHintHandle fromJson(const QJsonObject &json);
};

// What the server already guesses about who the user is.
struct IdentityHint {
    std::optional<QString> name;
    QList<IdentityHintHandle> handles;
    std::optional<QString> website;
    std::optional<QString> roleLabel;

    bool isEmpty() const { return !name && !website && !roleLabel && handles.isEmpty(); }

    static IdentityHint fromJson(const QJsonObject &json);
};

// One research section offered for a profession; the id is required.
struct ResearchSubstepEntry {
    QString id;
    QString title;
    std::optional<QString> description;

    static ResearchSubstepEntry fromJson(const QJsonObject &json);
};

struct ModulePickerCatalogEntry {
    QString id;
    QString displayName;
    QString userFacingDescription;
    QString status = QStringLiteral("shipped");
    bool defaultChecked = false;
    bool isUserPickable = true;
    QStringList professionFit;                 // only the string elements
    std::optional<QStringList> cadenceOptions; // none when absent, else its string elements
    std::optional<QString> outcomeGroup;
    bool requiresAssistedSetup = false;
    std::optional<QString> assistedCategory;

    static ModulePickerCatalogEntry fromJson(const QJsonObject &json);
};

struct ModulePickerCatalog {
    QList<ModulePickerCatalogEntry> entries;

    static ModulePickerCatalog fromJson(const QJsonObject &json);
};

// A missing or unknown status (other capitals included) reads as shipped.
enum class CapabilityStatus { shipped, partial, comingSoon };

template <>
struct WireTable<CapabilityStatus> {
    static constexpr WireEntry<CapabilityStatus> entries[] = {
        {CapabilityStatus::shipped, "shipped"},
        {CapabilityStatus::partial, "partial"},
        {CapabilityStatus::comingSoon, "coming-soon"},
    };
};

// Any value but the first two reads as onceDaily. No view shows it.
enum class CapabilityCadenceOption { realTime, twiceDaily, onceDaily };

template <>
struct WireTable<CapabilityCadenceOption> {
    static constexpr WireEntry<CapabilityCadenceOption> entries[] = {
        {CapabilityCadenceOption::realTime, "real-time"},
        {CapabilityCadenceOption::twiceDaily, "twice-daily"},
        {CapabilityCadenceOption::onceDaily, "once-daily"},
    };
};

// The picker card's view of a catalogue entry; an unknown status is shipped.
struct CapabilityEntry {
    QString id;
    QString displayName;
    QString description;
    CapabilityStatus status = CapabilityStatus::shipped;
    bool isUserPickable = true;
    bool requiresAssistedSetup = false;
    std::optional<QString> outcomeGroup;
    std::optional<QString> assistedCategory;
    bool defaultChecked = false;

    static CapabilityEntry fromWire(const ModulePickerCatalogEntry &entry);
};

} // namespace solmek
