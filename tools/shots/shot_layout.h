#pragma once

#include <QList>
#include <QWidget>

#include <initializer_list>

namespace solmek {
struct HomeWidget;
}

namespace solmek::shots {

// The dashboard shots' cards: a tasks card, a calendar, a queue, a chart and more.
QList<HomeWidget> dashboardFixtureCards();

// A column or row of widgets without margins, closed by a stretch unless asked otherwise.
QWidget *shotColumn(std::initializer_list<QWidget *> children, int spacing, bool stretch = true);
QWidget *shotRow(std::initializer_list<QWidget *> children, int spacing, bool stretch = true);

// Holds a page at the frame's size, without passing the page's height up to the window.
// `overlays`: the frame hosts the page's menus and dialogs itself.
class ShotPageFrame : public QWidget {
public:
    explicit ShotPageFrame(QWidget *page, bool overlays = false);
    QWidget *page() const { return m_page; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_page;
};

} // namespace solmek::shots
