// Router pages: a page still to come as its placeholder, the automation placeholder, the
// contact page that heads itself outside the shell and the page for a location no route matches.
#include "shot_registry.h"

#include "features/settings/contact_us_page.h"
#include "test_env.h"
#include "theme/glyphs.h"
#include "widgets/not_found_page.h"
#include "widgets/placeholder_page.h"

namespace solmek::shots {
namespace {

constexpr char32_t automationGlyph = 0xE1BB;

} // namespace

SOLMEK_SHOT(
    "route-placeholder",
    [](QWidget *) -> QWidget * {
        return new PlaceholderPage(QStringLiteral("Task"), Glyph::listChecks,
                                   {{QStringLiteral("id"), QStringLiteral("t-42")}});
    },
    QSize(900, 600), 100);
SOLMEK_SHOT(
    "route-automation",
    [](QWidget *) -> QWidget * { return new PlaceholderPage(QStringLiteral("Automation"), automationGlyph); },
    QSize(900, 600), 100);
SOLMEK_SHOT(
    "route-contact", [](QWidget *) -> QWidget * { return new ContactUsPage(test::services()); }, QSize(900, 600), 100);
SOLMEK_SHOT(
    "route-not-found", [](QWidget *) -> QWidget * { return new NotFoundPage(QStringLiteral("/no/such/page?tab=2")); },
    QSize(900, 600), 100);

} // namespace solmek::shots
