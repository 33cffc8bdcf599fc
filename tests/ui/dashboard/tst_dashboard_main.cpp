/*
 * Runs the dashboard test suites in a fixed order in one process, sharing a single QApplication,
 * and joins their results with a bitwise or. A suite still runs after an earlier one has failed,
 * and the exit status is zero only if every suite returned zero.
 */
#include <QApplication>

int runDashboardRulesTest(int argc, char *argv[]);
int runDashboardPageTest(int argc, char *argv[]);
int runDashboardTileTest(int argc, char *argv[]);
int runDashboardSheetsTest(int argc, char *argv[]);
int runFloorPagesTest(int argc, char *argv[]);
int runWidgetTileBodiesTest(int argc, char *argv[]);
int runWidgetTileAudioTest(int argc, char *argv[]);
int runDashboardViewsTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runDashboardRulesTest(argc, argv);
    status |= runDashboardPageTest(argc, argv);
    status |= runDashboardTileTest(argc, argv);
    status |= runDashboardSheetsTest(argc, argv);
    status |= runFloorPagesTest(argc, argv);
    status |= runWidgetTileBodiesTest(argc, argv);
    status |= runWidgetTileAudioTest(argc, argv);
    status |= runDashboardViewsTest(argc, argv);
    return status;
}
