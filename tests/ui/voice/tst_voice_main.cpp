/*
 * Runs both voice suites under one QApplication; ORing the statuses keeps either suite's failure.
 */
#include <QApplication>

int runVoiceTest(int argc, char *argv[]);
int runVoiceWidgetsTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runVoiceTest(argc, argv);
    status |= runVoiceWidgetsTest(argc, argv);
    return status;
}
