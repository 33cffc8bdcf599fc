#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace solmek {

// One account the user's persona should connect, in the server's order. The requirement is
// the text "required", a map naming an "atLeastOneOf" group, or nothing.
struct PersonaConnectionEntry {
    QString provider;
    QVariant requirement; // a QString, a QVariantMap, or invalid
    bool recommended = false;
    std::optional<QString> rationale;

    bool isRequired() const;
    std::optional<QString> atLeastOneOfGroup() const;

    static PersonaConnectionEntry fromJson(const QJsonObject &json);
};

struct LinkedInCompanyOption {
    QString slug;
    QString displayName;
    bool isCompany = false;
    std::optional<QString> logoUrl;

    static LinkedInCompanyOption fromJson(const QJsonObject &json);
};

// The LinkedIn pages the user may read from, and whether the backend still needs a choice.
struct LinkedInCompanyAnchor {
    QList<LinkedInCompanyOption> options;
    bool needsSelection = false;
    std::optional<QString> target; // the slug the backend already holds

    static LinkedInCompanyAnchor fromJson(const QJsonObject &json);
};

struct WalkerCurrentSubstep {
    QString moduleId;
    QString substepId;
    QString kind; // "module", "research" or "meta" (the default)
    QJsonObject config;

    static WalkerCurrentSubstep fromJson(const QJsonObject &json);
};

struct WalkerProgress {
    int completed = 0;
    int total = 0;

    static WalkerProgress fromJson(const QJsonObject &json);
};

// (Least form: what the connect pages and the progress strip read.)
struct WalkerState {
    std::optional<WalkerCurrentSubstep> currentSubstep; // none: nothing left to walk
    WalkerProgress progress;

    static WalkerState fromJson(const QJsonObject &json);
};

// One account that the outcomes the user picked still need. A value of the wrong type throws
// JsonRecordError.
struct ConditionalConnectionGap {
    QString provider;
    QStringList achievementTypes;
    QString rationale;
    QString mode = QStringLiteral("native");
    std::optional<QString> category;
    std::optional<QString> satisfyGroup;
    bool requested = false;
    std::optional<QString> displayName;

    bool isAssisted() const { return mode == QLatin1String("assisted"); }

    static ConditionalConnectionGap fromJson(const QJsonObject &json);
};

} // namespace solmek
