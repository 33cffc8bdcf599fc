/*
 * Runs three page test suites in turn under one shared QApplication; OR-ing their results makes
 * the exit code nonzero if one fails.
 */
#include <QApplication>

int runContactsPagesTest(int argc, char *argv[]);
int runContactDetailPagesTest(int argc, char *argv[]);
int runContactListDetailPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runContactsPagesTest(argc, argv);
    status |= runContactDetailPagesTest(argc, argv);
    status |= runContactListDetailPageTest(argc, argv);
    return status;
}
