/*
 * Runs three page tests in one process under a single QApplication and returns nonzero when one of
 * them does.
 */
#include <QApplication>

int runBrandKitPageTest(int argc, char *argv[]);
int runWhatIMakePageTest(int argc, char *argv[]);
int runPlaybooksPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    // OR keeps an earlier failure while the later tests still run.
    status |= runBrandKitPageTest(argc, argv);
    status |= runWhatIMakePageTest(argc, argv);
    status |= runPlaybooksPageTest(argc, argv);
    return status;
}
