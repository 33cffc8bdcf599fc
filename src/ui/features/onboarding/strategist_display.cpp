/*
 * Turns an onboarding strategy proposal into the texts, lists and callbacks of a ratification
 * card, and a number of minutes into a sentence. The conversion collects advisory and warnings as
 * paragraphs, then fills the display, going through humanizeCadenceMinutes when a window is given.
 * Absent optional inputs leave their part empty or bring in a stock text.
 */
#include "features/onboarding/strategist_display.h"

#include <cmath>

namespace solmek {

namespace {

// Halves away from zero.
int roundedQuotient(int minutes, int unit) { return int(std::lround(double(minutes) / unit)); }

} // namespace

QString humanizeCadenceMinutes(int m)
{
    if (m <= 1)
        return QStringLiteral("I'll check in nearly real-time.");
    if (m <= 90)
        return QStringLiteral("I'll check in every %1 minutes.").arg(m);
    // 91 minutes already rounds to 2 hours, and 150 (2.5 hours) rounds up to 3.
    if (m < 1440)
        return QStringLiteral("I'll check in every %1 hours.").arg(std::max(2, roundedQuotient(m, 60)));
    if (m < 10080) {
        // Up to 2159 minutes rounds to one day and reads "once a day"; 2160 is 1.5 days and gives
        // 2.
        const int n = roundedQuotient(m, 1440);
        return n > 1 ? QStringLiteral("I'll check in every %1 days.").arg(n)
                     : QStringLiteral("I'll check in once a day.");
    }
    const int n = roundedQuotient(m, 10080);
    return n > 1 ? QStringLiteral("I'll check in every %1 weeks.").arg(n) : QStringLiteral("I'll check in weekly.");
}

StrategyRatificationDisplay onboardingProposalToRatification(const OnboardingStrategyProposal &p)
{
    QStringList paragraphs;
    if (p.overlapAdvisory && !p.overlapAdvisory->trimmed().isEmpty())
        paragraphs << p.overlapAdvisory->trimmed();
    // Warnings follow the advisory in their given order, and blank reasons are dropped.
    for (const CompetitionWarning &w : p.competitionWarnings) {
        const QString reason = w.reason.trimmed();
        if (!reason.isEmpty())
            paragraphs << QStringLiteral("Heads-up: ") + reason;
    }
    StrategyRatificationDisplay d;
    if (p.subjectNames && !p.subjectNames->isEmpty()) {
        RatificationAccountGroup group{QStringLiteral("WHAT I'LL WATCH"), {}};
        for (const QString &name : *p.subjectNames)
            group.accounts.append({QStringLiteral("keyword"), name});
        d.accountGroups << group;
    }
    for (const QString &text : p.routineDescriptions.value_or(QStringList()))
        d.actions.append({text});
    // A missing window counts as 0 and takes the stock sentence, so the humanizer gets only values
    // from 1 up.
    const int window = p.aggregationWindowMinutes.value_or(0);
    d.cadenceProse = window < 1 ? QStringLiteral("I'll set the cadence once we lock this in. You can always retune it "
                                                 "from the Strategy page.")
                                : humanizeCadenceMinutes(window);
    d.name = p.name.isEmpty() ? QStringLiteral("Here's the plan I'd run for you.") : p.name;
    d.subtitle = p.narrative;
    // With any advisory or warning, the proposal's own narrative shows only as the subtitle;
    // otherwise it fills both places.
    d.narrative = paragraphs.isEmpty() ? p.narrative : paragraphs.join(QStringLiteral("\n\n"));
    d.primaryLabel = QStringLiteral("Lock it in");
    d.secondaryLabel = QStringLiteral("Tweak something");
    d.onLockIn = p.onLockIn;
    d.onTweak = p.onTweak;
    return d;
}

} // namespace solmek
