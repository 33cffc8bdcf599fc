/*
 * Runs seven home widget test suites in a row under one QCoreApplication and ORs their results
 * into the exit status. A failing suite does not stop the later ones, and main returns zero only
 * when all seven runs returned zero.
 */
#include <QCoreApplication>

int runWidgetRecordsTest(int argc, char *argv[]);
int runDashboardFeedTest(int argc, char *argv[]);
int runWidgetCacheTest(int argc, char *argv[]);
int runWidgetOrchestratorTest(int argc, char *argv[]);
int runWidgetProvidersTest(int argc, char *argv[]);
int runRecordAndBusinessProvidersTest(int argc, char *argv[]);
int runDashboardConfigTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runWidgetRecordsTest(argc, argv);
    status |= runDashboardFeedTest(argc, argv);
    status |= runWidgetCacheTest(argc, argv);
    status |= runWidgetOrchestratorTest(argc, argv);
    status |= runWidgetProvidersTest(argc, argv);
    status |= runRecordAndBusinessProvidersTest(argc, argv);
    status |= runDashboardConfigTest(argc, argv);
    return status;
}
