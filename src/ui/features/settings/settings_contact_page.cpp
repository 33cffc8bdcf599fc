/*
 * Hosts a ContactFormContent in the shared settings frame and leaves the page by popping the
 * router once the form reports that its message was sent.
 */
#include "features/settings/settings_contact_page.h"

#include "features/settings/contact_form_content.h"
#include "features/settings/settings_page_parts.h"
#include "platform/router/url_router.h"

#include <QVBoxLayout>

namespace solmek {

SettingsContactPage::SettingsContactPage(CoreServices &services, QWidget *parent)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Contact us"), new QWidget), parent)
{
    setObjectName(QStringLiteral("settingsContactPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    m_form = new ContactFormContent(services, body);
    // The router is looked up when the form reports, not at construction, when the page may not be
    // in a window yet. Without a router, or with nothing to pop, the page simply stays open.
    m_form->setOnSent([this] {
        if (UrlRouter *router = UrlRouter::of(this); router && router->canPop())
            router->pop();
    });
    column->addWidget(m_form);
    column->addStretch();
}

} // namespace solmek
