#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek::test {

// One account's onboarding walk, kept while the devbackend runs. The walk starts with the
// account's own substeps (`opening`: an introduction and the cards the walker answers inline),
// goes on with the connect steps and its `closing` substeps, then nothing is left. The account's routes read `complete`; the
// onboarding routes move `step`.
struct OnboardingWalk {
    struct Substep {
        QJsonObject current;     // what GET "/onboarding/state" sends as "currentSubstep"
        QJsonObject commitReply; // what its commit answers; empty: {"ok": true}
        // When set, what the state sends in place of `current` (a step that changes over time).
        std::function<QJsonObject()> live = nullptr;
        // When set and true, nothing is left to do here: the next read of the state moves past it.
        std::function<bool()> passed = nullptr;
    };
    QList<Substep> opening;
    QList<Substep> closing; // after the connect steps
    int doneBefore = 3;     // steps counted as done before the walk's first
    int doneAfter = 4;      // steps counted in the total after its last
    int step = 0;           // into `opening`, then into the connect steps
    bool complete = false;
    QString linkedInPage;
    QSet<QString> requested;
    QList<QJsonObject> commits;
    int completions = 0; // how often the walk was completed; a restart keeps it

    // The research substep's sections and interview (onboarding_research_routes).
    struct Research {
        QSet<QString> committed;
        QSet<QString> failedOnce;
        int answered = 0;
        bool researched = false;   // a section was researched: the identity hint is spent
        bool patchFailed = false;  // the identity context's first save fails once
        bool commitFailed = false; // the second section's first commit fails once
    };
    Research research;
    bool pickerCommitFailed = false; // the picker's first save fails once per walk
    bool invitesSendFailed = false;  // the first send of invites fails once per walk
    int activations = 0;             // strategy activations asked in this walk

    // Back to the first step, as a new account.
    void restart()
    {
        research = {};
        pickerCommitFailed = false;
        invitesSendFailed = false;
        activations = 0;
        step = 0;
        complete = false;
        linkedInPage.clear();
        requested.clear();
        commits.clear();
    }
};

// The first morning report of the walk's next completion, in turn: tomorrow at 08:00, later
// today, a week from today at 08:00, then none; each as an ISO-8601 time with its offset.
inline std::optional<QString> nextFirstBriefingAt(OnboardingWalk &walk, const QDateTime &now)
{
    const int kind = walk.completions++ % 4;
    QDateTime at;
    if (kind == 0)
        at = QDateTime(now.date().addDays(1), QTime(8, 0));
    else if (kind == 1)
        at = now.date() == now.addSecs(3600).date() ? now.addSecs(3600) : QDateTime(now.date(), QTime(23, 59));
    else if (kind == 2)
        at = QDateTime(now.date().addDays(7), QTime(8, 0));
    else
        return std::nullopt;
    at.setTime(QTime(at.time().hour(), at.time().minute()));
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

// Bearer access token → that account's walk.
using OnboardingWalks = QHash<QString, std::shared_ptr<OnboardingWalk>>;

} // namespace solmek::test
