#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek::shots {

// What a shot builds into the frame window it is given. Return the widget to show inside
// the window (it is laid out in the window's padding), or nullptr when the shot only opened
// overlays on the window (toasts, dialogs, sheets).
using ShotFactory = std::function<QWidget *(QWidget *window)>;

struct Shot {
    Shot(QString shotName, ShotFactory make, QSize size = {}, int settle = 50)
        : name(std::move(shotName)), factory(std::move(make)), windowSize(size), settleMs(settle)
    {
    }

    QString name; // file stem: <name>-light.png, <name>-dark.png
    ShotFactory factory;
    QSize windowSize;  // empty: the widget's size hint plus padding
    int settleMs = 50; // event-loop time before the picture (lets entrance animations finish)
};

class ShotRegistry {
public:
    static bool add(Shot shot);
    static QList<Shot> &all();
};

// Runs the event loop (deferred deletes included) for `ms`, so animations and deferred work
// of a shot come to rest.
void settle(int ms);

} // namespace solmek::shots

#define SOLMEK_SHOT_CONCAT_(a, b) a##b
#define SOLMEK_SHOT_CONCAT(a, b) SOLMEK_SHOT_CONCAT_(a, b)

// Registers a shot (the name is a literal): SOLMEK_SHOT("kit-card", [](QWidget *window) { return new ElegantCard(...); });
// Optional further arguments: window size (QSize) and settle time in ms.
#define SOLMEK_SHOT(name, ...)                                                                                         \
    static const bool SOLMEK_SHOT_CONCAT(solmekShot_, __LINE__) =                                                      \
        ::solmek::shots::ShotRegistry::add(::solmek::shots::Shot(QStringLiteral(name), __VA_ARGS__))
