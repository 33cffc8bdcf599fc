#include "features/settings/contact_us_page.h"

#include "shell/page_top_bar.h"
#include "shell/theme_toggle_action.h"
#include "theme/glyphs.h"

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
