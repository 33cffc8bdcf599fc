/*
 * Runs the four home test suites in turn under one QApplication and ORs their results, so a
 * nonzero result from any suite survives.
 */
#include <QApplication>

int runHomePagesTest(int argc, char *argv[]);
int runHomeFeedTest(int argc, char *argv[]);
int runLeaderProfileTest(int argc, char *argv[]);
int runHubTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runHomePagesTest(argc, argv);
    status |= runHomeFeedTest(argc, argv);
    status |= runLeaderProfileTest(argc, argv);
    status |= runHubTest(argc, argv);
    return status;
}
