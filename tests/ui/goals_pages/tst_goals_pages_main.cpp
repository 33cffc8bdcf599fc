/*
 * Runs both page tests under one QApplication and returns zero only if both did.
 */
#include <QApplication>

int runDecisionEditPageTest(int argc, char *argv[]);
int runGoalsPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runDecisionEditPageTest(argc, argv);
    status |= runGoalsPageTest(argc, argv);
    return status;
}
