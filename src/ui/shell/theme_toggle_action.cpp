/*
 * Steps the theme mode on a click and mirrors the provider's mode in the glyph, tooltip and
 * accessible name. A click just calls cycle(); the button's look is renewed in refresh(), which
 * runs on the provider's changed signal. follow() holds that subscription, and showEvent() calls
 * it again while there is no provider, to find one through the widget tree.
 */
#include "shell/theme_toggle_action.h"

#include "app/root_scope.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

namespace solmek {

namespace {
constexpr int kIcon = 18;
} // namespace

ThemeToggleAction::ThemeToggleAction(ThemeProvider *provider, QWidget *parent)
    : GlyphButton(glyphFor(ThemeMode::system), labelFor(ThemeMode::system), parent)
{
    setObjectName(QStringLiteral("themeToggleAction"));
    setGlyphSize(kIcon);
    setColorToken(&AppTheme::txtSecondary);
    // Looked up at each click, so a button whose m_provider is null can still reach the root
    // scope's provider.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (ThemeProvider *theme = providerFor(this, m_provider))
            theme->cycle();
    });
    follow(provider);
}

QString ThemeToggleAction::labelFor(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("Theme: Light");
    case ThemeMode::dark: return QStringLiteral("Theme: Dark");
    case ThemeMode::system: break;
    }
    return QStringLiteral("Theme: System");
}

char32_t ThemeToggleAction::glyphFor(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return Glyph::sun;
    case ThemeMode::dark: return Glyph::moon;
    case ThemeMode::system: break;
    }
    return Glyph::sunMoon;
}

ThemeProvider *ThemeToggleAction::providerFor(const QWidget *context, ThemeProvider *explicitProvider)
{
    if (explicitProvider)
        return explicitProvider;
    RootScope *root = RoleBasedNavigation::rootScopeOf(context);
    return root ? &root->theme() : nullptr;
}

void ThemeToggleAction::follow(ThemeProvider *provider)
{
    // Null is let through even when m_provider is null already, so the constructor's call still
    // reaches refresh() and sets the tooltip and accessible name.
    if (provider == m_provider && provider)
        return;
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider)
        connect(provider, &ThemeProvider::changed, this, &ThemeToggleAction::refresh);
    refresh();
}

void ThemeToggleAction::refresh()
{
    // The QPointer turns null when the provider is destroyed; a refresh then reads the mode as
    // system.
    const ThemeMode mode = m_provider ? m_provider->themeMode() : ThemeMode::system;
    setGlyph(glyphFor(mode));
    setToolTip(labelFor(mode));
    setAccessibleName(labelFor(mode));
}

void ThemeToggleAction::showEvent(QShowEvent *event)
{
    GlyphButton::showEvent(event);
    // The root scope is reachable only once the button sits in the tree.
    if (!m_provider)
        follow(providerFor(this, nullptr));
}

} // namespace solmek
