/*
 * Runs the four task test suites in turn under one QApplication and ORs their results, so a later
 * pass cannot hide an earlier failure.
 */
#include <QApplication>

int runTaskRulesTest(int argc, char *argv[]);
int runTaskWidgetsTest(int argc, char *argv[]);
int runTasksPageTest(int argc, char *argv[]);
int runTaskDetailPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runTaskRulesTest(argc, argv);
    status |= runTaskWidgetsTest(argc, argv);
    status |= runTasksPageTest(argc, argv);
    status |= runTaskDetailPageTest(argc, argv);
    return status;
}
