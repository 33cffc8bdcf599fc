/*
 * Builds one link row per entry of a fixed list and, on a click, pushes that entry's route on the
 * window's router. The rows are kept in m_rows so that each resize can switch them between the
 * compact and the larger icon tile.
 */
#include "features/settings/settings_page.h"

#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_page_parts.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

namespace solmek {

QList<SettingsPage::Entry> SettingsPage::entries()
{
    return {
        {Glyph::settings, QStringLiteral("Privacy & Settings"), QStringLiteral("Theme, notifications, and support"),
         QStringLiteral("/settings/privacy")},
        {Glyph::bug, QStringLiteral("Diagnostics"), QStringLiteral("Upload logs, copy IDs, help"),
         QStringLiteral("/settings/diagnostics")},
    };
}

SettingsPage::SettingsPage(QWidget *parent)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Settings"), new QWidget), parent)
{
    setObjectName(QStringLiteral("settingsPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    for (const Entry &entry : entries()) {
        auto *row = new SettingsMenuRow(entry.glyph, entry.title, entry.subtitle, SettingsMenuRow::Kind::link, body);
        // Copied because `entry` refers into a temporary list that is gone after the loop, while
        // the click handler lives as long as the connection.
        const QString route = entry.route;
        connect(row, &QAbstractButton::clicked, this, [this, route] { pushSettingsRoute(this, route); });
        column->addWidget(row);
        m_rows << row;
    }
    column->addStretch();
    // Sets a first value; resizeEvent repeats this once the page gets its real size.
    followCompactness(m_rows, this);
}

void SettingsPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    followCompactness(m_rows, this);
}

} // namespace solmek
