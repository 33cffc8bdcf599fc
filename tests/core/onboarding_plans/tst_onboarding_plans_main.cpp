#include <QCoreApplication>

int runOnboardingPlansTest(int argc, char *argv[]);
int runOnboardingPlanRecordsTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runOnboardingPlansTest(argc, argv);
    status |= runOnboardingPlanRecordsTest(argc, argv);
    return status;
}
