/*
 * Runs two test suites under one QApplication; either one failing makes the exit status nonzero.
 */
#include <QApplication>

int runNotesPagesTest(int argc, char *argv[]);
int runMemoryPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runNotesPagesTest(argc, argv);
    status |= runMemoryPageTest(argc, argv);
    return status;
}
