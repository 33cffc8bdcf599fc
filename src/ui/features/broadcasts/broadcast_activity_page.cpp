/*
 * Puts a status dropdown above the broadcast list and keeps it in step with the status the list is
 * filtered by. The keys of statuses() drive it: each becomes a popup item with its label and
 * glyph, while the closed dropdown shows those of the current status. A pick goes through
 * choose(), which passes the key to the base class and then builds the dropdown anew.
 */
#include "features/broadcasts/broadcast_activity_page.h"

#include "kit/elegant_list_controls.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

namespace solmek {

BroadcastActivityPage::BroadcastActivityPage(QWidget *parent) : BroadcastListPage(Kind::activity, parent)
{
    setObjectName(QStringLiteral("broadcastActivityPage"));
    ElegantListControlsConfig config;
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("broadcastActivityControls"));
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, 0);
    margins->addWidget(m_controls);
    setControls(holder);
    // Needs m_controls, so it runs after the controls exist.
    rebuildFilter();
}

const QStringList &BroadcastActivityPage::statuses()
{
    static const QStringList all{QStringLiteral("ALL"), QStringLiteral("IN_PROGRESS"), QStringLiteral("COMPLETED"),
                                 QStringLiteral("FAILED")};
    return all;
}

QString BroadcastActivityPage::statusLabel(const QString &status)
{
    if (status == QLatin1String("IN_PROGRESS"))
        return QStringLiteral("In progress");
    if (status == QLatin1String("COMPLETED"))
        return QStringLiteral("Completed");
    if (status == QLatin1String("FAILED"))
        return QStringLiteral("Failed");
    return QStringLiteral("All statuses");
}

char32_t BroadcastActivityPage::statusGlyph(const QString &status)
{
    if (status == QLatin1String("IN_PROGRESS"))
        return Glyph::clock;
    if (status == QLatin1String("COMPLETED"))
        return Glyph::circleCheck;
    if (status == QLatin1String("FAILED"))
        return Glyph::circleAlert;
    // "ALL" and unknown keys both end here, matching the fallback in statusLabel().
    return Glyph::list;
}

void BroadcastActivityPage::rebuildFilter()
{
    QList<ElegantPopupItem> items;
    for (const QString &s : statuses()) {
        ElegantPopupItem item;
        item.value = s;
        item.label = statusLabel(s);
        item.icon = statusGlyph(s);
        item.selected = s == status();
        items.append(item);
    }
    m_controls->setFilters({ListControlsDropdown::of<QString>(
        statusLabel(status()), items,
        [this](std::optional<QString> chosen) {
            // A pick without a value leaves the filter as it is.
            if (chosen)
                choose(*chosen);
        },
        statusGlyph(status()))});
}

void BroadcastActivityPage::choose(const QString &chosen)
{
    // Choosing the current status again neither sets it nor rebuilds the dropdown.
    if (chosen == status())
        return;
    // The status is set first because rebuildFilter() reads status() for the selected mark, label
    // and glyph.
    setStatus(chosen);
    rebuildFilter();
}

} // namespace solmek
