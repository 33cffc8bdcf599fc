/*
 * Runs two test classes in turn under one QApplication and ORs their results into the exit code.
 */
#include <QApplication>

int runAuthPagesTest(int argc, char *argv[]);
int runXLinkHandoffTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runAuthPagesTest(argc, argv);
    status |= runXLinkHandoffTest(argc, argv);
    return status;
}
