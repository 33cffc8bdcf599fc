#include <QApplication>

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
int runDecisionsAccessibilityTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runAccessibilityTest(argc, argv);
    status |= runChatAccessibilityTest(argc, argv);
    status |= runTaskAccessibilityTest(argc, argv);
    status |= runProjectsAccessibilityTest(argc, argv);
    status |= runKeptAccessibilityTest(argc, argv);
    status |= runTemplateAccessibilityTest(argc, argv);
    status |= runNotesAccessibilityTest(argc, argv);
    status |= runSubjectsMemoryAccessibilityTest(argc, argv);
    status |= runContactListAccessibilityTest(argc, argv);
    status |= runReportsAccessibilityTest(argc, argv);
    status |= runOnboardingPlanAccessibilityTest(argc, argv);
    status |= runOnboardingPickerAccessibilityTest(argc, argv);
    status |= runMentionsAccessibilityTest(argc, argv);
    status |= runMessagingThreadAccessibilityTest(argc, argv);
    status |= runMessagingInboxAccessibilityTest(argc, argv);
    status |= runOnboardingResearchAccessibilityTest(argc, argv);
    status |= runBroadcastAccessibilityTest(argc, argv);
    status |= runOnboardingProposalsAccessibilityTest(argc, argv);
    status |= runOnboardingStrategizeAccessibilityTest(argc, argv);
    status |= runOnboardingEntryAccessibilityTest(argc, argv);
    status |= runOnboardingStripsAccessibilityTest(argc, argv);
    status |= runOnboardingGoalsAccessibilityTest(argc, argv);
    status |= runHomeAccessibilityTest(argc, argv);
    status |= runDecisionsAccessibilityTest(argc, argv);
    return status;
}
