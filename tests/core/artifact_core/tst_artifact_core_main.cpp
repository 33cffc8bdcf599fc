/*
 * Runs four test suites one after another under a single QCoreApplication and ORs their results,
 * so a failing suite doesn't stop later ones but still fails the program.
 */
#include <QCoreApplication>

int runComposerStateTest(int argc, char *argv[]);
int runFormatDetectionTest(int argc, char *argv[]);
int runCsvBufferTest(int argc, char *argv[]);
int runXlsxBufferTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runComposerStateTest(argc, argv);
    status |= runFormatDetectionTest(argc, argv);
    status |= runCsvBufferTest(argc, argv);
    status |= runXlsxBufferTest(argc, argv);
    return status;
}
