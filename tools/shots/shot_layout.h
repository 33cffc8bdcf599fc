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

} // namespace solmek::shots
