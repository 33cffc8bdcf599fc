#include <QCoreApplication>

int runChatRecordsTest(int argc, char *argv[]);
int runHistoryNormalizationTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runChatRecordsTest(argc, argv);
    status |= runHistoryNormalizationTest(argc, argv);
    return status;
}
