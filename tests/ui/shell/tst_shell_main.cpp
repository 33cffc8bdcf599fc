/*
 * Runs both shell suites on one QApplication; a non-zero result means either suite failed.
 */
#include <QApplication>

int runShellTest(int argc, char *argv[]);
int runShellPanelTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runShellTest(argc, argv);
    status |= runShellPanelTest(argc, argv);
    return status;
}
