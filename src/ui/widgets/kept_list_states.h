#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace solmek {

class CenteredListView;
class ElegantCard;

// The states of a page that lists what the assistant keeps: placeholder cards while it loads,
// and a notice card (a load that failed, nothing kept yet) with an optional button.
namespace kept_list {

// `count` cards of two still bars: 220 by 18 px and, 8 px below, `lineWidth` by 14 px.
CenteredListView *skeletonList(int count, int lineWidth);

struct Notice {
    char32_t glyph = 0;
    bool warning = false; // the warning colour, else the accent at 60 %
    QString heading;
    QString text;
    QString buttonLabel; // empty: no button
    std::function<void()> onButton;
};

// The notice in a card, alone in a list capped like the page's list.
CenteredListView *noticeList(const Notice &notice, const QString &objectName);

} // namespace kept_list

} // namespace solmek
