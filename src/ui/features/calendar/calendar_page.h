#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The calendar of the workspace; a placeholder until its own screen is built.
class CalendarPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Calendar"), Glyph::calendar, {}, parent)
    {
    }
};

} // namespace solmek
