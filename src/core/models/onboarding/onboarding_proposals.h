#pragma once

// The configurations and commit bodies of the onboarding proposal pages (subjects, footprint,
// achievements), and the subjects page's connect tables. A present value of another JSON kind
// than a field's fails the read (JsonRecordError); lists keep only their objects.

#include "models/oauth_connection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One tool whose account can feed a subject.
struct SubjectConnectorEntry {
    QString slug;
    QString label;
    QString rationale;
    bool integrated = false;

    static SubjectConnectorEntry fromJson(const QJsonObject &json);
};

// A proposed subject or a catalogue entry.
struct SubjectProposalEntry {
    QString id;
    QString label;
    QString category;
    QList<SubjectConnectorEntry> connectors;
    std::optional<QString> description; // trimmed; none when empty
    std::optional<QString> watchNote;   // trimmed; none when empty

    static SubjectProposalEntry fromJson(const QJsonObject &json);
};

struct SubjectsConfig {
    static inline const QString defaultTitle = QStringLiteral("What do you want to keep an eye on?");
    QString title = defaultTitle;
    QList<SubjectProposalEntry> proposals;
    QList<SubjectProposalEntry> catalogue;
    bool expandCatalog = false;
    bool allowCustom = true;

    static SubjectsConfig fromJson(const QJsonObject &config);
};

// A subject whose tool set-up the user hands to the service's team.
struct SubjectFdeNeed {
    QString subjectLabel;
    std::optional<QString> toolName;
    std::optional<QString> category;

    QJsonObject toJson() const;
};

// A connection made from the subjects page: the subject and the tool's slug as the subject
// lists it (not the OAuth provider used).
struct SubjectConnectedProvider {
    QString seedId;
    QString provider;

    QJsonObject toJson() const;
    bool operator==(const SubjectConnectedProvider &) const = default;
};

// {"picks", "custom"} always; "fdeNeeds" and "connectedProviders" only when not empty.
QJsonObject subjectsCommitBody(const QStringList &picks, const QStringList &custom,
                               const QList<SubjectFdeNeed> &fdeNeeds, const QList<SubjectConnectedProvider> &connected);

// What a connector slug connects through in the sign-in window.
struct SubjectOAuthCall {
    QString provider;
    std::optional<QString> product;

    bool operator==(const SubjectOAuthCall &) const = default;
};

namespace subject_connect {

// The OAuth provider and product of a slug, first matching rule first; none: no OAuth call.
std::optional<SubjectOAuthCall> resolveOAuthCall(const QString &slug);
// Razorpay and the two store wizards, and every slug with an OAuth call.
bool hasNativeLaunch(const QString &slug);
bool isStoreWizard(const QString &slug);
bool isRazorpay(const QString &slug);
// "whatsapp", "instagram", "youtube" count by a product of their own; every other slug by a
// connected product of the slug's name or a connected provider of that name.
bool isConnected(const QString &slug, const QMap<QString, bool> &connections, const QList<ProductConnection> &products);

} // namespace subject_connect

// One location of the footprint page's starting rows.
struct FootprintLocation {
    QString name;
    bool isHq = false;

    static FootprintLocation fromJson(const QJsonObject &json);
};

struct FootprintConfig {
    static inline const QString defaultTitle = QStringLiteral("Where do you operate?");
    static constexpr int defaultMaxLocations = 8;
    QString title = defaultTitle;
    int maxLocations = defaultMaxLocations;
    QString description;
    QList<FootprintLocation> locations;

    static FootprintConfig fromJson(const QJsonObject &config);
};

// The commit's "locations": named rows only, names trimmed, "isHq" only on the head office.
QJsonArray footprintLocations(const QList<FootprintLocation> &rows);

struct AchievementProposalEntry {
    QString title;
    QString type;
    double confidence = 0.0; // clamped to 0..1; 0 when not a number
    QString rationale;

    static AchievementProposalEntry fromJson(const QJsonObject &json);
};

// The config's "proposals": objects only; anything but a list reads as empty.
QList<AchievementProposalEntry> achievementProposals(const QJsonObject &config);
// The types of the ticked rows in the order they were ticked, each once, empty ones left out.
QStringList achievementPicks(const QList<AchievementProposalEntry> &proposals, const QList<int> &ticked);

} // namespace solmek
