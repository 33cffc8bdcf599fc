#include "features/onboarding_lab/onboarding_lab_page.h"

#include "kit/elegant_button_text_action.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

struct LabLink {
    const char *label;
    const char *location;
};

constexpr LabLink kLinks[] = {
    {"Connect accounts", "/onboarding/connect"},  {"Conditional connect", "/onboarding/conditional-connect"},
    {"Connection plan", "/_dev/connection-plan"}, {"Plan sheets", "/_dev/plan-sheets"},
    {"Welcome", "/onboarding/welcome"},           {"Persona pick", "/onboarding/persona-pick"},
    {"Review plan", "/_dev/review-plan"},         {"Brand kit", "/_dev/brand-kit"},
    {"Watch plan", "/_dev/watch-plan"},           {"Rules plan", "/_dev/rules-plan"},
    {"Q&A preview", "/onboarding/qa-test"},
};

} // namespace

OnboardingLabPage::OnboardingLabPage(QWidget *parent)
    : PlaceholderPage(QStringLiteral("Onboarding lab"), Glyph::flaskConical, {}, parent)
{
    auto *links = new QWidget(this);
    links->setObjectName(QStringLiteral("labLinks"));
    // Lines that wrap, so a narrow window cuts no link's label.
    auto *row = new WrapRowLayout(links, AppTheme::space12, AppTheme::space8, Qt::AlignHCenter);
    row->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, AppTheme::space24);
    for (const LabLink &link : kLinks) {
        const QString location = QString::fromLatin1(link.location);
        auto *button = new TextActionButton(QString::fromUtf8(link.label), [this, location] {
            // Pushed, so that leaving the step comes back to the bench.
            if (UrlRouter *router = UrlRouter::of(this))
                router->push(location);
            else
                RoleBasedNavigation::go(this, location);
        });
        button->setObjectName(QStringLiteral("labLink:") + location);
        button->setContentTone(AppTheme::accent());
        row->addWidget(button);
    }
    // Above the stretch that closes the column.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->count() - 1, links);
}

QStringList OnboardingLabPage::linkedLocations()
{
    QStringList out;
    for (const LabLink &link : kLinks)
        out << QString::fromLatin1(link.location);
    return out;
}

} // namespace solmek
