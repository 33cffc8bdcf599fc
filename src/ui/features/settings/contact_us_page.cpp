/*
 * Puts the contact form into an AuthLayout as a page that can stand outside the app shell. A sent
 * form, the back key, Alt+Left and the mouse's back button lead to handlePopRequest(), so the page
 * is left in the same way in each of these cases.
 */
#include "features/settings/contact_us_page.h"

#include "app/core_services.h"
#include "features/auth/api.h"
#include "features/settings/contact_form_content.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "shell/page_top_bar.h"
#include "utils/role_based_navigation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace solmek {

ContactUsPage::ContactUsPage(CoreServices &services, QWidget *parent)
    : QWidget(parent), m_signedIn(services.auth().hasCurrentUser())
{
    setObjectName(QStringLiteral("contactUsPage"));
    m_form = new ContactFormContent(services);
    m_form->setOnSent([this] { handlePopRequest(); });
    AuthLayout::Options options;
    options.title = QStringLiteral("Get in touch");
    options.subtitle = QStringLiteral("Drop your email and we'll reach out shortly. Add a line about what's on your "
                                      "mind if you'd like the first reply to actually be useful.");
    options.child = m_form;
    options.showBack = true;
    m_layout = new AuthLayout(options, this);
    // Outside the shell the window's bar names the page.
    m_layout->topBar()->setTitle(QStringLiteral("Contact us"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layout);
}

void ContactUsPage::handlePopRequest()
{
    UrlRouter *router = UrlRouter::of(this);
    if (router && router->canPop()) {
        router->pop();
        return;
    }
    // With no earlier page to return to, a signed-in user goes to the home page and anyone else to
    // the login. m_signedIn is the state read when the page was built, not the present one.
    RoleBasedNavigation::go(this, m_signedIn ? RoleBasedNavigation::homeForBreakpoint(this) : QStringLiteral("/login"));
}

void ContactUsPage::keyPressEvent(QKeyEvent *event)
{
    // The modifier must be Alt alone; Ctrl+Alt+Left goes on to the base class.
    if (event->key() == Qt::Key_Back || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        handlePopRequest();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ContactUsPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        handlePopRequest();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace solmek
