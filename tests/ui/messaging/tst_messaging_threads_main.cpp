/*
 * Runs three test suites in turn under one QApplication; the ORed results make the exit status
 * nonzero if any fails.
 */
#include <QApplication>

int runInboxClientsTest(int argc, char *argv[]);
int runInboxPageTest(int argc, char *argv[]);
int runThreadPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runInboxClientsTest(argc, argv);
    status |= runInboxPageTest(argc, argv);
    status |= runThreadPageTest(argc, argv);
    return status;
}
