// The shell's chrome: modes and menus, counts, zoom and theme, page chrome, drawer and avatar,
// page templates.
// One fake backend serves every group; each group is its own test class.
#include "shell_chrome_fixture.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QApplication>
#include <QtTest>

#include <memory>

std::unique_ptr<QObject> makeModesAndMenusTest();
std::unique_ptr<QObject> makeMenuCountsTest();
std::unique_ptr<QObject> makeZoomAndThemeTest();
std::unique_ptr<QObject> makePageChromeTest();
std::unique_ptr<QObject> makeDrawerAndAvatarTest();
std::unique_ptr<QObject> makePageTemplatesTest();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    solmek::AppFonts::ensureLoaded();
    if (!solmek::test::startWithFakeBackend(solmek::test::shellBackend()))
        return 1;
    int status = 0;
    for (auto make : {makeModesAndMenusTest, makeMenuCountsTest, makeZoomAndThemeTest, makePageChromeTest,
                      makeDrawerAndAvatarTest, makePageTemplatesTest}) {
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
