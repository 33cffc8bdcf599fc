// Template shots: the e-mail and SMS lists with the devbackend's templates, a search that finds
// nothing, the empty lists, a row's menu, and both forms with their errors.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/messaging/email_template_form_page.h"
#include "features/messaging/email_templates_page.h"
#include "features/messaging/sms_template_form_page.h"
#include "features/messaging/sms_templates_page.h"
#include "features/messaging/template_list_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_text_field.h"
#include "kit/page_search_field.h"
#include "template_routes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Chooses what the fake server answers; the integer value is also the key in templatesBackend's
// map.
enum class Data { templates, empty };
// Chooses what listPage does 500 ms after building the page. Both noMatch and menu are used with
// Data::templates, since they need rows to filter or open.
enum class Then { nothing, noMatch, menu };

// Keeps one server for each kind of data, since both answer the same path and could not share one.
// A kind not yet in the map gives a null pointer, and the server is then created with qApp as
// parent.
FakeBackend &templatesBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    if (data == Data::templates)
        solmek::test::installTemplateRoutes(*backend);
    else
        backend->on(u"GET"_s, u"/messaging/templates"_s,
                    FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}));
    backends.insert(int(data), backend);
    return *backend;
}

// Works for any page type with a default constructor, controls() and rows(); both accessors are
// needed even for Then::nothing, because the whole switch is compiled.
template <typename Page>
Page *listPage(QWidget *window, Data data, Then then)
{
    // Set before the page exists and kept for 2.5 seconds, so requests made after construction
    // still reach the fake server. The reset hangs on qApp, not on the page, and so runs even if
    // the page is gone by then.
    EnvConfig::setAllBaseUrlsForTesting(templatesBackend(data).origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1200, 1000);
    auto *page = new Page;
    QPointer<Page> guard(page);
    // The delay gives the list time to load: with fewer than two rows present, the menu case does
    // nothing.
    QTimer::singleShot(500, page, [guard, then] {
        if (!guard)
            return;
        switch (then) {
        case Then::nothing: break;
        // Setting the text emits textChanged but not textEdited, so the search has to listen to
        // the former.
        case Then::noMatch: guard->controls()->searchField()->lineEdit()->setText(u"no such template"_s); break;
        case Then::menu: {
            const QList<TemplateListRow *> rows = guard->rows();
            // The second row: a draft, whose edit entry is greyed.
            if (rows.size() > 1)
                rows.at(1)->openMenu();
            break;
        }
        }
    });
    return page;
}

// Brings out the field errors by pressing save on an untouched form that was given no template.
// The 200 ms delay lets the page be returned and shown first. The form type must offer
// saveButton() and accept std::nullopt.
template <typename Form>
Form *formWithErrors(QWidget *window)
{
    window->resize(1000, 1000);
    auto *page = new Form(std::nullopt);
    QPointer<Form> guard(page);
    QTimer::singleShot(200, page, [guard] {
        if (guard)
            guard->saveButton()->click();
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "templates-email", [](QWidget *w) { return listPage<EmailTemplatesPage>(w, Data::templates, Then::nothing); },
    QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "templates-email-no-match",
    [](QWidget *w) { return listPage<EmailTemplatesPage>(w, Data::templates, Then::noMatch); }, QSize(1200, 1000),
    1200);
SOLMEK_SHOT(
    "templates-email-empty", [](QWidget *w) { return listPage<EmailTemplatesPage>(w, Data::empty, Then::nothing); },
    QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "templates-email-menu", [](QWidget *w) { return listPage<EmailTemplatesPage>(w, Data::templates, Then::menu); },
    QSize(1200, 1000), 1500);
SOLMEK_SHOT(
    "templates-sms", [](QWidget *w) { return listPage<SmsTemplatesPage>(w, Data::templates, Then::nothing); },
    QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "templates-sms-no-match", [](QWidget *w) { return listPage<SmsTemplatesPage>(w, Data::templates, Then::noMatch); },
    QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "templates-sms-empty", [](QWidget *w) { return listPage<SmsTemplatesPage>(w, Data::empty, Then::nothing); },
    QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "templates-sms-menu", [](QWidget *w) { return listPage<SmsTemplatesPage>(w, Data::templates, Then::menu); },
    QSize(1200, 1000), 1500);
SOLMEK_SHOT(
    "templates-email-form-errors", [](QWidget *w) { return formWithErrors<EmailTemplateFormPage>(w); },
    QSize(1000, 1000), 700);
SOLMEK_SHOT(
    "templates-sms-form-errors", [](QWidget *w) { return formWithErrors<SmsTemplateFormPage>(w); }, QSize(1000, 1100),
    700);

} // namespace solmek::shots
