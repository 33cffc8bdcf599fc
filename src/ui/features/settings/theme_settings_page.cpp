/*
 * Offers the theme modes as a group of option rows whose check mirrors a ThemeProvider. A click
 * hands the mode to the provider, and the provider's changed signal brings refresh() to move the
 * check, so changes made elsewhere show up here as well. The provider comes through the
 * constructor or, failing that, from the root scope when the page is shown. Until one is attached,
 * clicks do nothing and no row is checked.
 */
#include "features/settings/theme_settings_page.h"

#include "app/root_scope.h"
#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_page_parts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

#include <QVBoxLayout>

namespace solmek {

QList<ThemeOption> ThemeOption::all()
{
    return {
        {ThemeMode::system, Glyph::sunMoon, QStringLiteral("System"),
         QStringLiteral("Follow your operating system setting.")},
        {ThemeMode::light, Glyph::sun, QStringLiteral("Light"),
         QStringLiteral("Warm cream surfaces with high contrast text.")},
        {ThemeMode::dark, Glyph::moon, QStringLiteral("Dark"),
         QStringLiteral("Deep cocoa surfaces, easier on the eyes at night.")},
    };
}

ThemeOption ThemeOption::of(ThemeMode mode)
{
    for (const ThemeOption &option : all()) {
        if (option.mode == mode)
            return option;
    }
    // A mode missing from the list falls back to the first entry, so the system choice has to stay
    // first.
    return all().constFirst();
}

ThemeSettingsPage::ThemeSettingsPage(QWidget *parent, ThemeProvider *provider)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Theme"), new QWidget), parent)
{
    setObjectName(QStringLiteral("themeSettingsPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    for (const ThemeOption &option : ThemeOption::all()) {
        auto *row =
            new SettingsMenuRow(option.glyph, option.title, option.subtitle, SettingsMenuRow::Kind::option, body);
        // These rows keep the 36 px tile at every window width; the page does not call
        // followCompactness.
        row->setCompact(true);
        const ThemeMode mode = option.mode;
        connect(row, &QAbstractButton::clicked, this, [this, mode] {
            // The provider stores the preference only when the mode changes.
            if (m_provider)
                m_provider->setThemeMode(mode);
        });
        column->addWidget(row);
        m_options << row;
    }
    column->addStretch();
    if (provider)
        attach(provider);
}

void ThemeSettingsPage::attach(ThemeProvider *provider)
{
    // The first provider stays for as long as it lives, so repeated calls cannot connect refresh()
    // twice. The QPointer turns null when the provider is destroyed, which lets a later show
    // attach another.
    if (m_provider || !provider)
        return;
    m_provider = provider;
    connect(provider, &ThemeProvider::changed, this, &ThemeSettingsPage::refresh);
    // The signal reports only later changes, so the current mode is read once here.
    refresh();
}

void ThemeSettingsPage::refresh()
{
    if (!m_provider)
        return;
    const QList<ThemeOption> all = ThemeOption::all();
    // Rows and options are matched by index. This holds because the constructor builds m_options
    // by walking the same ThemeOption::all() in the same order.
    for (int i = 0; i < m_options.size(); ++i)
        m_options[i]->setSelected(all[i].mode == m_provider->themeMode());
}

void ThemeSettingsPage::showEvent(QShowEvent *event)
{
    // The router builds the page before it has a window: the root models are reachable only now.
    if (!m_provider) {
        // If no root scope is found, m_provider stays null and the next show tries again.
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            attach(&root->theme());
    }
    AppScaffold::showEvent(event);
}

} // namespace solmek
