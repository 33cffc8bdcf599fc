/*
 * Builds the contact placeholder, then swaps its top bar for one with a back button, /login as the
 * fallback route and a theme toggle.
 */
#include "pages/settings/contact_us_page.h"

#include "theme/glyphs.h"
#include "theme/ui/page_top_bar.h"
#include "theme/ui/theme_toggle_action.h"

namespace solmek {

ContactUsPage::ContactUsPage(QWidget *parent)
    : PlaceholderPage(QStringLiteral("Contact us"), Glyph::lifeBuoy, {}, parent)
{
    PageTopBar::Options bar;
    bar.showBack = true;
    bar.title = title();
    bar.fallbackRoute = QStringLiteral("/login");
    replaceTopBar(new PageTopBar(bar, {new ThemeToggleAction()}));
}

} // namespace solmek
