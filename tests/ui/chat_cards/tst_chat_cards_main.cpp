/*
 * Runs eight test suites one after another in a single process under one QApplication, which must
 * exist before widgets are created. Results are combined with bitwise OR, so a failing suite
 * doesn't stop the later ones, and the exit code is zero only if all returned zero.
 */
#include <QApplication>

int runChatCardsTest(int argc, char *argv[]);
int runReasoningBoxTest(int argc, char *argv[]);
int runHitlCardsTest(int argc, char *argv[]);
int runBatchTableTest(int argc, char *argv[]);
int runStreamSubjectProposalsTest(int argc, char *argv[]);
int runCardProposalsTest(int argc, char *argv[]);
int runQuestionStrategyCardsTest(int argc, char *argv[]);
int runStrategistCardsTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runChatCardsTest(argc, argv);
    status |= runReasoningBoxTest(argc, argv);
    status |= runHitlCardsTest(argc, argv);
    status |= runBatchTableTest(argc, argv);
    status |= runStreamSubjectProposalsTest(argc, argv);
    status |= runCardProposalsTest(argc, argv);
    status |= runQuestionStrategyCardsTest(argc, argv);
    status |= runStrategistCardsTest(argc, argv);
    return status;
}
