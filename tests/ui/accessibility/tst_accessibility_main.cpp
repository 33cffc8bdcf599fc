/*
 * Runs the accessibility walks one after another in a single process and folds their results into
 * one exit code. Each walk is a free function taking argc and argv and returning an int, and main
 * is the only place that lists them. The first is called directly; the others are handed as
 * function pointers to runInShard. The application object must exist before any of them, since the
 * walks show widgets. A failing walk does not stop those after it: its bits stay in the status
 * while the rest still run.
 */
#include "accessibility_fixture.h"

#include <QApplication>

// These declarations stand in for headers, so each must match a definition at global scope in some
// tst_*.cpp. A different parameter list or an enclosing namespace would name another function, and
// the call in main would then fail to link. Adding a walk takes three steps: define its run
// function, declare it here and add a call in main. A declaration without a call compiles silently
// and the walk simply does not run. Function names must be unique because all of them are linked
// into one program.
int runAccessibilityTest(int argc, char *argv[]);
int runChatAccessibilityTest(int argc, char *argv[]);
int runTaskAccessibilityTest(int argc, char *argv[]);
int runProjectsAccessibilityTest(int argc, char *argv[]);
int runKeptAccessibilityTest(int argc, char *argv[]);
int runTemplateAccessibilityTest(int argc, char *argv[]);
int runNotesAccessibilityTest(int argc, char *argv[]);
int runSubjectsMemoryAccessibilityTest(int argc, char *argv[]);
int runContactListAccessibilityTest(int argc, char *argv[]);
int runReportsAccessibilityTest(int argc, char *argv[]);
int runOnboardingPlanAccessibilityTest(int argc, char *argv[]);
int runOnboardingPickerAccessibilityTest(int argc, char *argv[]);
int runMentionsAccessibilityTest(int argc, char *argv[]);
int runMessagingThreadAccessibilityTest(int argc, char *argv[]);
int runMessagingInboxAccessibilityTest(int argc, char *argv[]);
int runOnboardingResearchAccessibilityTest(int argc, char *argv[]);
int runBroadcastAccessibilityTest(int argc, char *argv[]);
int runOnboardingProposalsAccessibilityTest(int argc, char *argv[]);
int runOnboardingStrategizeAccessibilityTest(int argc, char *argv[]);
int runOnboardingEntryAccessibilityTest(int argc, char *argv[]);
int runOnboardingStripsAccessibilityTest(int argc, char *argv[]);
int runOnboardingGoalsAccessibilityTest(int argc, char *argv[]);
int runHomeAccessibilityTest(int argc, char *argv[]);
int runStrategiesAccessibilityTest(int argc, char *argv[]);
int runGoalsAccessibilityTest(int argc, char *argv[]);
int runDecisionsAccessibilityTest(int argc, char *argv[]);
// The reviews pages' walk.
int runReviewsAccessibilityTest(int argc, char *argv[]);
// The profile editors' walk.
int runProfileEditorsAccessibilityTest(int argc, char *argv[]);
int runDigestsAccessibilityTest(int argc, char *argv[]);
int runAuditsAccessibilityTest(int argc, char *argv[]);
int runOnboardingQAAccessibilityTest(int argc, char *argv[]);
int runOnboardingStepsAccessibilityTest(int argc, char *argv[]);
int runSettingsAccessibilityTest(int argc, char *argv[]);
int runUpdatePromptsAccessibilityTest(int argc, char *argv[]);
// The onboarding lab's walk.
int runOnboardingLabAccessibilityTest(int argc, char *argv[]);
int runYourActivityAccessibilityTest(int argc, char *argv[]);
int runAdsAccessibilityTest(int argc, char *argv[]);
int runAdsScheduleAccessibilityTest(int argc, char *argv[]);
int runSocialAnalyticsAccessibilityTest(int argc, char *argv[]);
int runUpdatesAccessibilityTest(int argc, char *argv[]);
int runSetupAccessibilityTest(int argc, char *argv[]);
// The post insights sheet.
int runPostInsightsAccessibilityTest(int argc, char *argv[]);
// The post cards, comment tiles and media viewers.
int runSocialPostsAccessibilityTest(int argc, char *argv[]);
// The contact and diagnostics shots.
int runContactAccessibilityTest(int argc, char *argv[]);
// The competitors page and its add dialog.
int runCompetitorsAccessibilityTest(int argc, char *argv[]);
// The tracker list and form shots.
int runTrackersAccessibilityTest(int argc, char *argv[]);
// The app-store connector wizards.
int runStoreConnectorsAccessibilityTest(int argc, char *argv[]);
int runSupportersAccessibilityTest(int argc, char *argv[]);
// The brand kit page and its editor.
int runBrandKitAccessibilityTest(int argc, char *argv[]);
// The skills page.
int runSkillsAccessibilityTest(int argc, char *argv[]);
// The playbooks page.
int runPlaybooksAccessibilityTest(int argc, char *argv[]);
// The notification settings page.
int runNotificationSettingsAccessibilityTest(int argc, char *argv[]);
// An account's page: its header, posts and retries.
int runAccountDetailAccessibilityTest(int argc, char *argv[]);
// The help hub.
int runHelpHubAccessibilityTest(int argc, char *argv[]);
// The associates page.
int runAssociatesAccessibilityTest(int argc, char *argv[]);
// The onboarding lab's research, profile and goal pick steps.
int runLabResearchAccessibilityTest(int argc, char *argv[]);
// The tracked profile card and tracked page.
int runTrackedPagesAccessibilityTest(int argc, char *argv[]);
// The profile hub.
int runProfileHubAccessibilityTest(int argc, char *argv[]);
// The lab's composing and dashboard steps.
int runLabComposeAccessibilityTest(int argc, char *argv[]);
// The connector wizards.
int runConnectorWizardsAccessibilityTest(int argc, char *argv[]);

using solmek::test::accessibility::runInShard;

// Control passes straight down the list with no early return, so one run reports the failures of
// several walks instead of only the first.
int main(int argc, char *argv[])
{
    // Qt requires a QApplication before the first QWidget is created and allows only one at a
    // time, so the walks share this one instead of making their own. Its constructor takes argc by
    // reference and strips the options Qt itself recognises, so the walks are passed what is left.
    // It lives on main's stack and therefore outlasts every walk.
    QApplication app(argc, argv);
    // Zero means success and is the value that OR leaves unchanged. With results 0, 2 and 1 the
    // status goes 0, 2, 3: nonzero once anything has failed, but not a count of failures, since 2
    // and 2 would still give 2. A plain assignment in place of |= would let a later passing walk
    // erase an earlier failure.
    int status = 0;
    // This walk is called directly, without going through runInShard as the ones below do.
    status |= runAccessibilityTest(argc, argv);
    // The function is passed by name, without parentheses, so the call is left to runInShard.
    // Writing the call out here would run the walk before runInShard is even entered, and would
    // pass it an int where it takes a function.
    status |= runInShard(runChatAccessibilityTest, argc, argv);
    status |= runInShard(runTaskAccessibilityTest, argc, argv);
    status |= runInShard(runProjectsAccessibilityTest, argc, argv);
    status |= runInShard(runKeptAccessibilityTest, argc, argv);
    status |= runInShard(runTemplateAccessibilityTest, argc, argv);
    status |= runInShard(runNotesAccessibilityTest, argc, argv);
    status |= runInShard(runSubjectsMemoryAccessibilityTest, argc, argv);
    status |= runInShard(runContactListAccessibilityTest, argc, argv);
    status |= runInShard(runReportsAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingPlanAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingPickerAccessibilityTest, argc, argv);
    status |= runInShard(runMentionsAccessibilityTest, argc, argv);
    status |= runInShard(runMessagingThreadAccessibilityTest, argc, argv);
    status |= runInShard(runMessagingInboxAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingResearchAccessibilityTest, argc, argv);
    status |= runInShard(runBroadcastAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingProposalsAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingStrategizeAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingEntryAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingStripsAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingGoalsAccessibilityTest, argc, argv);
    status |= runInShard(runHomeAccessibilityTest, argc, argv);
    status |= runInShard(runStrategiesAccessibilityTest, argc, argv);
    status |= runInShard(runGoalsAccessibilityTest, argc, argv);
    status |= runInShard(runDecisionsAccessibilityTest, argc, argv);
    status |= runInShard(runReviewsAccessibilityTest, argc, argv);
    status |= runInShard(runProfileEditorsAccessibilityTest, argc, argv);
    status |= runInShard(runDigestsAccessibilityTest, argc, argv);
    status |= runInShard(runAuditsAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingQAAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingStepsAccessibilityTest, argc, argv);
    status |= runInShard(runSettingsAccessibilityTest, argc, argv);
    status |= runInShard(runUpdatePromptsAccessibilityTest, argc, argv);
    status |= runInShard(runYourActivityAccessibilityTest, argc, argv);
    status |= runInShard(runAdsAccessibilityTest, argc, argv);
    status |= runInShard(runAdsScheduleAccessibilityTest, argc, argv);
    status |= runInShard(runSocialAnalyticsAccessibilityTest, argc, argv);
    status |= runInShard(runUpdatesAccessibilityTest, argc, argv);
    status |= runInShard(runSetupAccessibilityTest, argc, argv);
    status |= runInShard(runPostInsightsAccessibilityTest, argc, argv);
    status |= runInShard(runSocialPostsAccessibilityTest, argc, argv);
    status |= runInShard(runContactAccessibilityTest, argc, argv);
    status |= runInShard(runCompetitorsAccessibilityTest, argc, argv);
    status |= runInShard(runSupportersAccessibilityTest, argc, argv);
    status |= runInShard(runBrandKitAccessibilityTest, argc, argv);
    status |= runInShard(runSkillsAccessibilityTest, argc, argv);
    status |= runInShard(runPlaybooksAccessibilityTest, argc, argv);
    status |= runInShard(runNotificationSettingsAccessibilityTest, argc, argv);
    // For a walk such as this one, the returned value is what QTest::qExec reports: 0 when its
    // checks pass, nonzero when some fail.
    status |= runInShard(runAccountDetailAccessibilityTest, argc, argv);
    status |= runInShard(runHelpHubAccessibilityTest, argc, argv);
    status |= runInShard(runAssociatesAccessibilityTest, argc, argv);
    // The lab walks are called in a different order from their declarations. Nothing ties the two
    // orders together, and OR gives the same status in whichever order the results arrive, so when
    // adding a walk check that its name appears in both lists rather than comparing positions.
    status |= runInShard(runLabComposeAccessibilityTest, argc, argv);
    status |= runInShard(runOnboardingLabAccessibilityTest, argc, argv);
    status |= runInShard(runLabResearchAccessibilityTest, argc, argv);
    status |= runInShard(runTrackedPagesAccessibilityTest, argc, argv);
    status |= runInShard(runProfileHubAccessibilityTest, argc, argv);
    status |= runInShard(runTrackersAccessibilityTest, argc, argv);
    status |= runInShard(runConnectorWizardsAccessibilityTest, argc, argv);
    status |= runInShard(runStoreConnectorsAccessibilityTest, argc, argv);
    // The combined status becomes the process exit code, which is how a test runner learns of a
    // failure. QTest::qExec caps its result at 127, and OR of values up to 127 stays within 127,
    // so such results cannot wrap round to 0 where exit codes keep only eight bits.
    return status;
}
