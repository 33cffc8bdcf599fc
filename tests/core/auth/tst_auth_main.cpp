/*
 * Runs three groups of auth tests in turn under one QCoreApplication and ORs their results into
 * the exit status.
 */
#include <QCoreApplication>

int runAuthServiceTest(int argc, char *argv[]);
int runErrorTranslatorTest(int argc, char *argv[]);
int runOAuthConnectionTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runAuthServiceTest(argc, argv);
    status |= runErrorTranslatorTest(argc, argv);
    status |= runOAuthConnectionTest(argc, argv);
    return status;
}
