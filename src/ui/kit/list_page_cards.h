#pragma once

#include "kit/list_page_frame.h"

#include <QString>

#include <functional>

class QWidget;

namespace solmek {

// State views for a ListPageFrame whose rows are cards, so that loading, an empty list and a
// failure read as part of the list: placeholder cards while the first page loads, and a notice
// card. Each is laid out as the frame lays its rows out (its padding, maxRowWidth and
// sidePadding), at the top of the view. Give them as the frame's skeleton, emptyView and
// errorView.
namespace list_page_cards {

struct Notice {
    char32_t glyph = 0;
    bool warning = false; // the glyph in the warning colour, else the accent at 60 %
    QString heading;
    QString text;
    QString buttonLabel; // empty: no button
    std::function<void()> onButton;
};

// `count` cards of two still bars: 220 by 18 px and, 8 px below, `lineWidth` by 14 px; named
// "Loading" for assistive technology.
QWidget *skeleton(int count, int lineWidth, const ListPageFrame::Options &rows);

// The notice in one card named `objectName`; its heading, text and button are named
// `objectName` + "Heading", "Text" and "Button".
QWidget *notice(const Notice &notice, const QString &objectName, const ListPageFrame::Options &rows);

// The frame's errorView: the failure as a warning notice under `heading`, its button
// (`buttonLabel`) asking again; named as notice() names it.
ListPageFrame::ErrorViewBuilder errorView(const QString &heading, const QString &buttonLabel, const QString &objectName,
                                          const ListPageFrame::Options &rows);

} // namespace list_page_cards

} // namespace solmek
