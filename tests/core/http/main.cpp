// The HTTP client: the client's own behaviour, its log file, then its session policy through fake hooks.
// Each group is its own test class with its own fake backend.
#include <QCoreApplication>
#include <QtTest>

#include <memory>

std::unique_ptr<QObject> makeHttpTest();
std::unique_ptr<QObject> makeHttpLogTest();
std::unique_ptr<QObject> makeSessionHooksTest();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    for (auto make : {makeHttpTest, makeHttpLogTest, makeSessionHooksTest}) {
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
