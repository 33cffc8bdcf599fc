/*
 * Runs three UI test suites one after another in a single QApplication, with the fonts loaded
 * first, and returns their exit codes OR-ed together.
 */
#include "theme/app_fonts.h"

#include <QApplication>

int runSubjectsPageTest(int argc, char *argv[]);
int runFootprintAchievementTest(int argc, char *argv[]);
int runGoalsPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    solmek::AppFonts::ensureLoaded();
    int status = 0;
    status |= runSubjectsPageTest(argc, argv);
    status |= runFootprintAchievementTest(argc, argv);
    status |= runGoalsPageTest(argc, argv);
    return status;
}
