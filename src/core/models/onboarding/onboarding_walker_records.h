#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "models/onboarding/operates_candidates.h"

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

// How the walker treats a substep: a card inside it, the research page, or a page of its own
// (or the introduction).
enum class WalkerSubstepKind { module, research, meta };

// "module" and "research" exactly; anything else (absent included) is meta.
WalkerSubstepKind walkerSubstepKindFromWire(const std::optional<QString> &wire);

// The substep the server wants answered now. Reads throw JsonRecordError: a missing module or
// substep id, or a present key of the wrong JSON type.
struct WalkerCurrentSubstep {
    QString moduleId;
    QString substepId;
    WalkerSubstepKind kind = WalkerSubstepKind::meta;
    QString answerType = QStringLiteral("text"); // the raw wire string
    std::optional<QString> title;
    std::optional<QString> description;
    QJsonObject config;

    static WalkerCurrentSubstep fromJson(const QJsonObject &json);
};

// Counts are numbers cut toward zero and clamped to int; absent is 0, another type fails.
struct WalkerProgress {
    int completed = 0;
    int total = 0;

    static WalkerProgress fromJson(const QJsonObject &json);
};

struct WalkerState {
    std::optional<WalkerCurrentSubstep> currentSubstep; // none: nothing left to walk
    WalkerProgress progress;

    static WalkerState fromJson(const QJsonObject &json);
};

// One proposed answer of a generate call; the confidence is clamped to 0..1 and any
// non-number reads as 0.
struct SubstepCandidate {
    QString id;
    QString label;
    double confidence = 0.0;

    static SubstepCandidate fromJson(const QJsonObject &json);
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

// How far the reading of one connected source has got: "not_started", "queued", "learning",
// "done", or any other word the server sends, kept as it came.
struct IngestionConnectorStatus {
    QString connector;
    QString state = QStringLiteral("not_started");
    std::optional<int> count; // a number cut toward zero
    QString label;

    bool isActive() const { return state == QLatin1String("queued") || state == QLatin1String("learning"); }
    bool isDone() const { return state == QLatin1String("done"); }

    // Lenient: a missing or mistyped key takes its default, so the status read never fails.
    static IngestionConnectorStatus fromJson(const QJsonObject &json);
};

// The reply of a generate call.
struct SubstepGenerateResult {
    QList<SubstepCandidate> candidates;
    QJsonArray pamperingHooks;
    std::optional<QString> summary;
    std::optional<OperatesCandidates> operatesCandidates;
    QString source = QStringLiteral("catalog-defaults");

    static SubstepGenerateResult fromJson(const QJsonObject &json);
};

} // namespace solmek
