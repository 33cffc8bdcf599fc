// WhatsApp template shots: the list with the devbackend's templates, while "Check status" runs
// and after it failed; the form new, editing an approved template, and with its blank errors.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/messaging/whatsapp_template_form_page.h"
#include "features/messaging/whatsapp_templates_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "template_routes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Says how the server treats the status check; the list of templates itself is served in all three
// cases.
enum class Sync { answers, slow, fails };

// Keeps one server per sync behaviour, because routes added for the slow or failing case would
// otherwise also answer the other shots. A server is built on first use and then reused.
FakeBackend &whatsAppBackend(Sync sync)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(sync)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // The first route that matches answers: these stand before the devbackend's own sync.
    if (sync == Sync::slow)
        backend->on(u"POST"_s, u"/messaging/templates/sync"_s,
                    FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(60000));
    // The 502 has an empty JSON object as its body, so there is no server message to show for this
    // failure.
    if (sync == Sync::fails)
        backend->on(u"POST"_s, u"/messaging/templates/sync"_s, FakeResponse::json(502, QJsonObject{}));
    // This must follow the special sync routes, or the devbackend's own sync would match first and
    // the slow and failing shots would look like a normal check. For Sync::answers nothing stands
    // before it, so the devbackend's sync replies.
    solmek::test::installTemplateRoutes(*backend);
    backends.insert(int(sync), backend);
    return *backend;
}

// Shows the list and, with check, presses the status button a little later. The server is chosen
// before the page is built, so both the list request and the sync go to it.
WhatsAppTemplatesPage *listPage(QWidget *window, Sync sync, bool check)
{
    EnvConfig::setAllBaseUrlsForTesting(whatsAppBackend(sync).origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1200, 1000);
    auto *page = new WhatsAppTemplatesPage;
    QPointer<WhatsAppTemplatesPage> guard(page);
    if (check) {
        // The click waits 600 ms to give the list time to load. The button is tested as well as
        // the page, since the page may not have one at that moment. With page as the timer's
        // context, the call is dropped if the page is deleted first.
        QTimer::singleShot(600, page, [guard] {
            if (guard && guard->checkStatusButton())
                guard->checkStatusButton()->click();
        });
    }
    return page;
}

// An approved template with a header, a body with two placeholders, a footer and one quick reply,
// so each of these parts of the edit form has content.
MessageTemplate approvedTemplate()
{
    const QJsonObject json{
        {u"id"_s, u"tpl-wa-1"_s},
        {u"channel"_s, u"WHATSAPP"_s},
        {u"templateName"_s, u"order_confirmation"_s},
        {u"status"_s, u"APPROVED"_s},
        {u"category"_s, u"UTILITY"_s},
        {u"language"_s, u"en"_s},
        {u"content"_s,
         QJsonObject{
             {u"components"_s,
              QJsonArray{
                  QJsonObject{{u"type"_s, u"HEADER"_s}, {u"format"_s, u"TEXT"_s}, {u"text"_s, u"Order update"_s}},
                  QJsonObject{{u"type"_s, u"BODY"_s}, {u"text"_s, u"Hi {{1}}, your order {{2}} is confirmed."_s}},
                  QJsonObject{{u"type"_s, u"FOOTER"_s}, {u"text"_s, u"Reply STOP to unsubscribe"_s}},
                  QJsonObject{{u"type"_s, u"BUTTONS"_s},
                              {u"buttons"_s,
                               QJsonArray{QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, u"Thanks"_s}}}}}}}}}};
    return MessageTemplate::fromJson(json);
}

// Opens the form new for nullopt, or editing the given template. With errors it fills in part of
// the form and submits it. It does not touch the base URLs, as the errors wanted here are about
// blanks in the form.
WhatsAppTemplateFormPage *formPage(QWidget *window, const std::optional<MessageTemplate> &messageTemplate, bool errors)
{
    // The heights, 1750 for editing and 1400 for a new form, match the sizes registered below and
    // should be changed together with them.
    window->resize(1000, messageTemplate ? 1750 : 1400);
    auto *page = new WhatsAppTemplateFormPage(messageTemplate);
    QPointer<WhatsAppTemplateFormPage> guard(page);
    if (errors) {
        QTimer::singleShot(200, page, [guard] {
            if (!guard)
                return;
            // Only the name and the body are filled in, so they are not reported as blank
            // themselves. The body brings in {{1}} and {{2}}, for which nothing is entered here.
            guard->nameField()->lineEdit()->setText(u"order_confirmation"_s);
            guard->bodyField()->textEdit()->setPlainText(u"Hi {{1}}, your order {{2}} is confirmed."_s);
            // Submitted last, so that the form checks the text just set and not an empty name and
            // body.
            guard->submitButton()->click();
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "templates-whatsapp", [](QWidget *w) { return listPage(w, Sync::answers, false); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "templates-whatsapp-syncing", [](QWidget *w) { return listPage(w, Sync::slow, true); }, QSize(1200, 1000), 1400);
SOLMEK_SHOT(
    "templates-whatsapp-failed", [](QWidget *w) { return listPage(w, Sync::fails, true); }, QSize(1200, 1000), 1600);
SOLMEK_SHOT(
    "templates-whatsapp-form-new", [](QWidget *w) { return formPage(w, std::nullopt, false); }, QSize(1000, 1400), 500);
SOLMEK_SHOT(
    "templates-whatsapp-form-approved-edit", [](QWidget *w) { return formPage(w, approvedTemplate(), false); },
    QSize(1000, 1750), 500);
SOLMEK_SHOT(
    "templates-whatsapp-form-blank-errors", [](QWidget *w) { return formPage(w, std::nullopt, true); },
    QSize(1000, 1400), 700);

} // namespace solmek::shots
