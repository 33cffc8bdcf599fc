#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace solmek {

// The frame the router's own pages share until the shell's page top bar takes over: a plain
// page background, a top bar with the title (after an optional leading control) and the body
// below it.
class PlainPage {
public:
    PlainPage() = delete;

    // Gives `page` the page background and a column without margins; returns the column.
    static QVBoxLayout *column(QWidget *page);
    // Adds the top bar to `page`'s column; the title label gets the object name `titleName`.
    static QLabel *addTopBar(QWidget *page, const QString &title, const QString &titleName, QWidget *leading = nullptr);
    // A centred glyph of the icon font.
    static QLabel *glyph(char32_t icon, int px, QWidget *parent);
};

} // namespace solmek
