/*
 * Runs four page test suites in turn under one shared QApplication and ORs their results, so the
 * exit status is zero only if each returned zero.
 */
#include <QApplication>

int runReviewPlanPageTest(int argc, char *argv[]);
int runBrandKitPageTest(int argc, char *argv[]);
int runWatchPlanPageTest(int argc, char *argv[]);
int runRulesPlanPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runReviewPlanPageTest(argc, argv);
    status |= runBrandKitPageTest(argc, argv);
    status |= runWatchPlanPageTest(argc, argv);
    status |= runRulesPlanPageTest(argc, argv);
    return status;
}
