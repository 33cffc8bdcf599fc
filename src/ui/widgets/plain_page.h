#pragma once

#include <QString>
#include <QVariantMap>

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
    // The arguments with a value, each also set as a property of `page` under its name; the
    // route table is checked through them.
    static QVariantMap keepArguments(QWidget *page, const QVariantMap &arguments);
    // A hidden back button ("backButton") that pops the router showing `page`.
    static QWidget *backButton(QWidget *page);
    // A centred glyph of the icon font.
    static QLabel *glyph(char32_t icon, int px, QWidget *parent);
};

} // namespace solmek
