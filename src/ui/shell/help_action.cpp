/*
 * A help button that runs the handler it was given or, without one, pushes the contact route on
 * the router found from its own place in the widget tree.
 */
#include "shell/help_action.h"

#include "app/service_locator.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

namespace solmek {

namespace {
constexpr int kIcon = 22;
} // namespace

HelpAction::HelpAction(std::function<void()> onPressed, QWidget *parent)
    : GlyphButton(Glyph::circleQuestionMark, QStringLiteral("Contact us"), parent), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("helpAction"));
    setGlyphSize(kIcon);
    setColorToken(&AppTheme::txtSecondary);
    // A handler replaces the navigation altogether. The router is looked up at the click, when the
    // button is in its window; if there is none, nothing happens.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed) {
            m_onPressed();
            return;
        }
        if (UrlRouter *router = UrlRouter::of(this))
            router->push(contactLocation());
    });
}

QString HelpAction::contactLocation()
{
    return ServiceLocator::instance().authService().hasCurrentUser() ? QStringLiteral("/settings/contact")
                                                                     : QStringLiteral("/contact");
}

} // namespace solmek
