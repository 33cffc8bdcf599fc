/*
 * Runs the three test classes one after another under a single QCoreApplication, going on to the
 * next even after a failure.
 */
#include <QCoreApplication>

int runDocumentUploadTest(int argc, char *argv[]);
int runArtifactIoTest(int argc, char *argv[]);
int runPanelControllerTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    // ORing keeps the status non-zero once a run has failed.
    status |= runDocumentUploadTest(argc, argv);
    status |= runArtifactIoTest(argc, argv);
    status |= runPanelControllerTest(argc, argv);
    return status;
}
