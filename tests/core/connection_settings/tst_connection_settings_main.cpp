/*
 * Runs two QtTest classes in one program and ORs their results, so the exit status is zero only
 * when both passed.
 */
#include <QCoreApplication>

int runConnectionSettingsServiceTest(int argc, char *argv[]);
int runCatalogueResourcesTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= runConnectionSettingsServiceTest(argc, argv);
    status |= runCatalogueResourcesTest(argc, argv);
    return status;
}
