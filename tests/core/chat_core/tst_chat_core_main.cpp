/*
 * Runs the chat core suites one after another under a single QCoreApplication and ORs their
 * results. A failing suite doesn't stop the later ones, and main returns zero only when each suite
 * returned zero.
 */
#include <QCoreApplication>

int runChatHistorySignalsTest(int argc, char *argv[]);
int runChatRecordsTest(int argc, char *argv[]);
int runConversationClientTest(int argc, char *argv[]);
int runConversationDataSourcesTest(int argc, char *argv[]);
int runHistoryNormalizationTest(int argc, char *argv[]);
int runWatchSpecsTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runChatRecordsTest(argc, argv);
    status |= runHistoryNormalizationTest(argc, argv);
    status |= runConversationClientTest(argc, argv);
    status |= runConversationDataSourcesTest(argc, argv);
    status |= runChatHistorySignalsTest(argc, argv);
    status |= runWatchSpecsTest(argc, argv);
    return status;
}
