#include "pages/settings/contact_us_page.h"

#include "theme/glyphs.h"
#include "widgets/auth_layout_top_bar.h"

namespace solmek {

ContactUsPage::ContactUsPage(QWidget *parent)
    : PlaceholderPage(QStringLiteral("Contact us"), Glyph::lifeBuoy, {}, parent)
{
    AuthLayoutTopBar::Options bar;
    bar.showBack = true;
    bar.title = title();
    replaceTopBar(new AuthLayoutTopBar(bar));
}

} // namespace solmek
