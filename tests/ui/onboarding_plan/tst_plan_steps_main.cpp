#include <QApplication>

int runReviewPlanPageTest(int argc, char *argv[]);
int runBrandKitPageTest(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runReviewPlanPageTest(argc, argv);
    status |= runBrandKitPageTest(argc, argv);
    return status;
}
