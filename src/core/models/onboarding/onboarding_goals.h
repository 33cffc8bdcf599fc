#pragma once

// The goals step of onboarding: its configuration, the proposals grouped by subject, the
// selection keys and the commit body. A present value of another JSON kind than a field's
// fails the read (JsonRecordError); lists keep only their objects.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Beside the chat's goal proposal items (models/goal_spec.h), which carry a whole goal.
namespace solmek::onboarding_goals {

// One proposed goal, carried back unchanged when picked.
struct GoalProposalItem {
    QString title;
    QString intent; // "nl_intent"
    std::optional<QString> metric;
    std::optional<QString> targetKind;
    std::optional<QString> horizonKind;
    std::optional<double> confidence;
    std::optional<QString> rationale; // trimmed
    std::optional<QString> anchorSubjectId;
    std::optional<QString> catalogType;

    static GoalProposalItem fromJson(const QJsonObject &json);
    // "title" and "nl_intent" always, the rest only when held.
    QJsonObject toJson() const;
};

// One subject's proposals.
struct GoalGroup {
    QString subjectId;
    QString subjectLabel = QStringLiteral("Other");
    QList<GoalProposalItem> proposals;

    static GoalGroup fromJson(const QJsonObject &json);
};

struct GoalsConfig {
    static inline const QString defaultTitle = QStringLiteral("What should we aim for?");
    QString title = defaultTitle;
    QList<GoalGroup> groups;
    QList<GoalProposalItem> ungrouped;
    bool allowCustom = true;
    bool personalizing = false;
    std::optional<qint64> generationStartedAtMs;
    std::optional<QString> answerType;

    // Untitled proposals and the groups they leave empty are dropped.
    static GoalsConfig fromJson(const QJsonObject &config);
};

// A group's proposal is keyed by the group's place and its own, so two groups of one subject
// keep their picks apart; an ungrouped one by "__ungrouped:" and its place.
QString groupKey(int groupIndex, int index);
QString ungroupedKey(int index);
// The keys of the proposals proposed with a confidence of at least 0.7 (none counts as 0).
QSet<QString> defaultSelection(const QList<GoalGroup> &groups, const QList<GoalProposalItem> &ungrouped);
// The picked proposals, groups first, each in its order; then the ungrouped ones.
QJsonArray picks(const QList<GoalGroup> &groups, const QList<GoalProposalItem> &ungrouped,
                 const QSet<QString> &selected);
// {"picks"} and "custom" only when there is a custom goal.
QJsonObject commitBody(const QJsonArray &picks, const QStringList &custom);

inline constexpr double pickedFrom = 0.7;

} // namespace solmek::onboarding_goals
