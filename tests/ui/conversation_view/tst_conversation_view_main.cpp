/*
 * Runs the three conversation view test suites one after another under a single QApplication and
 * returns nonzero if any of them did.
 */
#include <QApplication>

int runCardEditsScrollingTest(int argc, char *argv[]);
int runConversationRowsTest(int argc, char *argv[]);
int runConversationViewTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runConversationRowsTest(argc, argv);
    status |= runConversationViewTest(argc, argv);
    status |= runCardEditsScrollingTest(argc, argv);
    return status;
}
