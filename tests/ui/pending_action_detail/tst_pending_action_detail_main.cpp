/*
 * Runs three test suites in turn under one QApplication and ORs their results, so a failing suite
 * leaves the next one to run and still makes the exit code nonzero.
 */
#include <QApplication>

int runPendingActionDetailTest(int argc, char *argv[]);
int runPendingActionViewsTest(int argc, char *argv[]);
int runWritesOutlivePagesTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runPendingActionDetailTest(argc, argv);
    status |= runPendingActionViewsTest(argc, argv);
    status |= runWritesOutlivePagesTest(argc, argv);
    return status;
}
