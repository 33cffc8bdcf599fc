/*
 * Runs three page test suites one after another under one QApplication and ORs their results, so
 * any failure gives non-zero.
 */
#include <QApplication>

int runInputStreamsPageTest(int argc, char *argv[]);
int runRoutinesPageTest(int argc, char *argv[]);
int runSubjectsPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runInputStreamsPageTest(argc, argv);
    status |= runRoutinesPageTest(argc, argv);
    status |= runSubjectsPageTest(argc, argv);
    return status;
}
