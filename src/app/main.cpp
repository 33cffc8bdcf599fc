#include "main.h"

#include <QApplication>
#include <QWidget>

namespace solmek {

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}

} // namespace solmek
