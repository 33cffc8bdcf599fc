/*
 * Runs the three dialog suites in turn under one QApplication; OR-ing their results makes the exit
 * code nonzero if one fails.
 */
#include <QApplication>

int runScheduleDialogTest(int argc, char *argv[]);
int runDaypartingDialogTest(int argc, char *argv[]);
int runTimePickerTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runScheduleDialogTest(argc, argv);
    status |= runDaypartingDialogTest(argc, argv);
    status |= runTimePickerTest(argc, argv);
    return status;
}
