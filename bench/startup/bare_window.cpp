// The reference of the start-up benchmark: a bare widget window, shown and painted once.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (m_reported)
            return;
        m_reported = true;
        // The backing store is flushed right after this paint; the line follows the flush.
        QTimer::singleShot(0, this, [] {
            std::fputs("[BARE] first frame\n", stderr);
            std::fflush(stderr);
        });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(1280, 820);
    window.show();
    return app.exec();
}
