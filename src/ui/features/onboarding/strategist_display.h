#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace solmek {

// A strategist question: option labels, a recommended default and why it is asked.
struct QuestionCardDisplay {
    QString question;
    QStringList options;
    int defaultIndex = 0;
    QString reasoning;
    QString reasoningSource; // not shown: the card names its source itself
    std::optional<QString> eyebrow;
    QString subtitle;
    bool busy = false;
    std::function<void(int index, const QString &freeText)> onSubmit;
    std::function<void(int index)> onUseDefault;
};

struct RatificationAccount {
    QString kind; // "keyword"
    QString label;
};

struct RatificationAccountGroup {
    QString title;
    QList<RatificationAccount> accounts;
};

struct RatificationAction {
    QString text;
};

// A proposed strategy to lock in or tweak.
struct StrategyRatificationDisplay {
    QString name;
    QString subtitle;
    QList<RatificationAccountGroup> accountGroups;
    QString cadenceProse;
    QList<RatificationAction> actions;
    QString narrative; // paragraphs apart by a blank line
    QString primaryLabel;
    QString secondaryLabel;
    std::function<void()> onLockIn;
    std::function<void()> onTweak;
};

// What a strategist surface draws: exactly one of the two.
using StrategistDisplay = std::variant<QuestionCardDisplay, StrategyRatificationDisplay>;

struct CompetitionWarning {
    QString reason;
    QString strategyId;
};

// The inputs of the onboarding strategy proposal that become a ratification display.
struct OnboardingStrategyProposal {
    std::optional<int> aggregationWindowMinutes;
    QList<CompetitionWarning> competitionWarnings;
    QString name;
    QString narrative;
    std::function<void()> onLockIn;
    std::function<void()> onTweak;
    std::optional<QString> overlapAdvisory;
    std::optional<QStringList> routineDescriptions;
    std::optional<QStringList> subjectNames;
};

StrategyRatificationDisplay onboardingProposalToRatification(const OnboardingStrategyProposal &proposal);

// "I'll check in …" for a cadence of at least one minute.
QString humanizeCadenceMinutes(int minutes);

} // namespace solmek
