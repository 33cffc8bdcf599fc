/*
 * Runs two suites under one QApplication and ORs their results, so either failure shows.
 */
#include <QApplication>

int runChatScreenTest(int argc, char *argv[]);
int runChatPagesTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runChatScreenTest(argc, argv);
    status |= runChatPagesTest(argc, argv);
    return status;
}
