/*
 * Runs three test suites in turn within one process and one QApplication, fonts loaded first; the
 * combined status stays nonzero after a suite fails.
 */
#include "theme/app_fonts.h"

#include <QApplication>

int runGoalSessionControllerTest(int argc, char *argv[]);
int runStrategizePageTest(int argc, char *argv[]);
int runSessionCanvasTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    solmek::AppFonts::ensureLoaded();
    int status = 0;
    status |= runGoalSessionControllerTest(argc, argv);
    status |= runStrategizePageTest(argc, argv);
    status |= runSessionCanvasTest(argc, argv);
    return status;
}
