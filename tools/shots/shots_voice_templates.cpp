// Voice template shots: the list with the devbackend's templates and empty, and the form new,
// editing a template with questions and details, and refused by the server.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/messaging/voice_template_form_page.h"
#include "features/messaging/voice_templates_page.h"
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

// The value, cast to int, is the key under which voiceBackend() keeps its server: 0 for templates,
// 1 for empty.
enum class Data { templates, empty };

// Keeps one fake server per kind of data, so the filled and the empty list never share routes. The
// first call for a kind builds and stores its server, and later calls return the same one.
FakeBackend &voiceBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    // value() gives a null pointer for a missing key and adds nothing to the map, so a null here
    // means the server has not been built yet.
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // The empty case answers with success and a data object that has no entries, so the page sees
    // a good reply without templates and not a failure.
    if (data == Data::templates)
        solmek::test::installTemplateRoutes(*backend);
    else
        backend->on(u"GET"_s, u"/messaging/templates"_s,
                    FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}));
    backends.insert(int(data), backend);
    return *backend;
}

// Looks up or builds the server first, since its origin is what the base URLs are set to. After
// 2.5 s the override is replaced by an empty string.
void pointAt(Data data)
{
    EnvConfig::setAllBaseUrlsForTesting(voiceBackend(data).origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
}

VoiceTemplatesPage *listPage(QWidget *window, Data data)
{
    // The URLs are switched before the page exists, so its first request for templates already
    // goes to the chosen server.
    pointAt(data);
    window->resize(1200, 1000);
    return new VoiceTemplatesPage;
}

// A voice template with three questions and three caller details, to fill the repeating parts of
// the edit form. It goes through fromJson, so the form gets what a parsed server answer would give
// it.
MessageTemplate storedTemplate()
{
    const QJsonObject json{
        {u"id"_s, u"tpl-voice-1"_s},
        {u"channel"_s, u"VOICE"_s},
        {u"vendor"_s, u"bolna"_s},
        {u"templateName"_s, u"appointment-reminder"_s},
        {u"status"_s, u"APPROVED"_s},
        {u"language"_s, u"en"_s},
        {u"content"_s,
         QJsonObject{{u"persona"_s, u"Friendly clinic receptionist confirming tomorrow's appointments"_s},
                     {u"questionnaire"_s, QJsonArray{u"Can you confirm your appointment is still on?"_s,
                                                     u"Would you like to move it to another day?"_s,
                                                     u"Is there anything the doctor should know before you come?"_s}},
                     {u"callerInputsDefaults"_s, QJsonObject{{u"business name"_s, u"City Dental Clinic"_s},
                                                             {u"opening hours"_s, u"9 am to 6 pm"_s},
                                                             {u"parking"_s, u"Free behind the building"_s}}},
                     {u"language"_s, u"en"_s}}}};
    return MessageTemplate::fromJson(json);
}

// Builds the form: nullopt gives a new one, a template gives the edit form. With refused it also
// fills in the form and presses save, to bring up the server's refusal.
VoiceTemplateFormPage *formPage(QWidget *window, const std::optional<MessageTemplate> &messageTemplate, bool refused)
{
    // An edit form gets 1300 of height and a new one 1050, the same sizes as in the shots
    // registered below. Change both places together.
    window->resize(1000, messageTemplate ? 1300 : 1050);
    // Only the refused shot saves, so only it needs a server, and it uses the one with the
    // template routes because the refusal comes from there.
    if (refused)
        pointAt(Data::templates);
    auto *page = new VoiceTemplateFormPage(messageTemplate);
    QPointer<VoiceTemplateFormPage> guard(page);
    if (refused) {
        // The devbackend refuses this name with its message.
        QTimer::singleShot(200, page, [guard] {
            if (!guard)
                return;
            guard->nameField()->lineEdit()->setText(solmek::test::takenTemplateName);
            guard->personaField()->textEdit()->setPlainText(u"Front desk returning a missed call"_s);
            // first() needs a list that is not empty, so this step relies on a new form starting
            // with at least one question row.
            guard->questionControllers().first().field->lineEdit()->setText(u"Is now a good time to talk?"_s);
            // The click comes last because saving has to find the name, persona and question
            // already filled in; with blanks left, the shot could show the form's own errors
            // instead of the server's message.
            guard->saveButton()->click();
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "templates-voice", [](QWidget *w) { return listPage(w, Data::templates); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "templates-voice-empty", [](QWidget *w) { return listPage(w, Data::empty); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "templates-voice-form-new", [](QWidget *w) { return formPage(w, std::nullopt, false); }, QSize(1000, 1050), 500);
SOLMEK_SHOT(
    "templates-voice-form-edit", [](QWidget *w) { return formPage(w, storedTemplate(), false); }, QSize(1000, 1300),
    500);
SOLMEK_SHOT(
    "templates-voice-form-refused", [](QWidget *w) { return formPage(w, std::nullopt, true); }, QSize(1000, 1050),
    1200);

} // namespace solmek::shots
