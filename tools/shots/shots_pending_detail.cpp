// The pending action detail page over an in-process fake backend: the generic view, a post in its
// API and manual forms, an approved post, the error state and the prompt bar with focus.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_action_prompt_bar.h"
#include "test_env.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Serves canned pending actions and freshly drawn PNG pictures from one fake backend, and opens
// the detail page on one action by its id. The post variants start from one common body and change
// the id, the status, the posting mode or the content. The backend is filled once, on first use,
// because the media URLs inside the actions contain its address. An id that the table does not
// hold produces the error state.
QByteArray picture(QColor top, QColor bottom)
{
    QImage image(240, 240, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 240, 240);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // A new QImage starts with uninitialised pixels, so this fill has to cover the whole rectangle
    // before the translucent circle is blended over it.
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(160, 80), 42, 42);
    // The painter is ended before saving, so the image is complete and no longer being painted on
    // when it is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Body shared by the four post actions. api decides supportsApiPosting and so the form the page
// offers; origin must be the address of the running backend, since the media and document URLs are
// absolute.
QJsonObject postAction(const QString &origin, bool api, const QString &status = u"PENDING"_s)
{
    // The .png names here must match the pictures registered in backend(): terrace, dish and menu
    // as images, reel as the thumbnail of the video.
    QJsonArray media{QJsonObject{{u"type"_s, u"IMAGE"_s}, {u"url"_s, origin + u"/media/terrace.png"_s}},
                     QJsonObject{{u"type"_s, u"IMAGE"_s}, {u"url"_s, origin + u"/media/dish.png"_s}},
                     QJsonObject{{u"type"_s, u"IMAGE"_s}, {u"url"_s, origin + u"/media/menu.png"_s}},
                     QJsonObject{{u"type"_s, u"VIDEO"_s},
                                 {u"url"_s, origin + u"/media/reel.mp4"_s},
                                 {u"thumbnailUrl"_s, origin + u"/media/reel.png"_s}}};
    // The second document has no filename, so the shot also covers a document known just by its
    // URL.
    QJsonArray documents{QJsonObject{{u"url"_s, origin + u"/media/menu.pdf"_s}, {u"filename"_s, u"spring_menu.pdf"_s}},
                         QJsonObject{{u"url"_s, origin + u"/media/prices.pdf"_s}}};
    return {{u"id"_s, u"post"_s},
            {u"actionType"_s, u"BROADCAST_POST"_s},
            {u"status"_s, status},
            {u"platform"_s, u"instagram"_s},
            {u"leaderName"_s, u"Dana Whitfield"_s},
            {u"campaignName"_s, u"Spring menu"_s},
            {u"expiresAt"_s, u"2026-12-30 18:00"_s},
            {u"platformConfig"_s, QJsonObject{{u"platformName"_s, u"Instagram"_s},
                                              {u"supportsApiPosting"_s, api},
                                              {u"platformWebUrl"_s, u"https://instagram.example/create"_s}}},
            {u"content"_s, QJsonObject{{u"text"_s, u"Spring has reached the terrace. From Friday the new menu is on at "
                                                   u"both branches: wild garlic gnocchi, lamb with peas and a rhubarb "
                                                   u"tart to finish. Book a table through the link in our bio."_s},
                                       {u"media"_s, media},
                                       {u"documents"_s, documents}}}};
}

// Each key equals the id inside its object, and both equal the id a shot passes to page(), because
// the route looks the action up by the id in the request path.
QHash<QString, QJsonObject> actions(const QString &origin)
{
    QHash<QString, QJsonObject> out;
    out.insert(u"generic"_s,
               QJsonObject{{u"id"_s, u"generic"_s},
                           {u"actionType"_s, u"GENERIC"_s},
                           {u"status"_s, u"PENDING"_s},
                           {u"reason"_s, u"The Thursday rota leaves the lunch service one person short."_s},
                           {u"payload"_s, QJsonObject{{u"shift"_s, u"Thursday lunch"_s},
                                                      {u"branch"_s, u"Quillfield Arcade"_s},
                                                      {u"move"_s, u"Priya from the bar to the floor"_s},
                                                      {u"hours"_s, 5}}}});
    QJsonObject api = postAction(origin, true);
    // insert replaces an existing value, so the placeholder id from postAction gives way to the
    // one this action is requested by.
    api.insert(u"id"_s, u"post-api"_s);
    out.insert(u"post-api"_s, api);
    QJsonObject manual = postAction(origin, false);
    manual.insert(u"id"_s, u"post-manual"_s);
    out.insert(u"post-manual"_s, manual);
    QJsonObject approved = postAction(origin, false, u"APPROVED"_s);
    approved.insert(u"id"_s, u"post-approved"_s);
    out.insert(u"post-approved"_s, approved);
    QJsonObject prompt = postAction(origin, true);
    prompt.insert(u"id"_s, u"prompt"_s);
    // The whole content object is replaced, which drops the media and documents along with the
    // long text and leaves a short page for the prompt bar shot.
    prompt.insert(u"content"_s, QJsonObject{{u"text"_s, u"Spring has reached the terrace: the new menu is on from "
                                                        u"Friday at both branches."_s}});
    out.insert(u"prompt"_s, prompt);
    return out;
}

// The one fake backend of these shots, answering on the loopback address in this process.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // Read once the backend listens, then built into the actions, so the table is valid for this
    // one backend and address.
    const QString origin = backend->origin();
    const QHash<QString, QJsonObject> known = actions(origin);
    // The handler captures known by value because it runs long after this function has returned.
    backend->on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [known](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        // The error shot asks for the id "missing" and lands here: an error status with no data.
        if (!known.contains(id))
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, known.value(id)}});
    });
    const QList<std::pair<QString, QByteArray>> pictures{{u"terrace"_s, picture(QColor(0x7FB77E), QColor(0x2E6F57))},
                                                         {u"dish"_s, picture(QColor(0xF2B36B), QColor(0xB5542F))},
                                                         {u"menu"_s, picture(QColor(0xE9DCC3), QColor(0x9C7C5A))},
                                                         {u"reel"_s, picture(QColor(0x6A8CD6), QColor(0x2B3E7A))}};
    // The name becomes the path, so "terrace" is served as /media/terrace.png.
    for (const auto &[name, bytes] : pictures)
        backend->on(u"GET"_s, u"/media/"_s + name + u".png"_s, FakeResponse::text(200, bytes, "image/png"));
    return *backend;
}

// The page addresses its load when it is made; the hosts point at the fake backend only for
// that, so the shots after these (and the tests that walk every shot) keep their own.
QWidget *page(const QString &id)
{
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    auto *made = new PendingActionDetailPage(test::services(), id);
    EnvConfig::setAllBaseUrlsForTesting(QString());
    return made;
}

// The narrow layout draws the page's own title bar, where "Hide keyboard" shows while the prompt
// holds the focus.
QWidget *focusedPrompt(QWidget *window)
{
    // The cast holds because page() creates nothing but a PendingActionDetailPage.
    auto *detail = static_cast<PendingActionDetailPage *>(page(u"prompt"_s));
    // The delay lets the page be placed in its window first. With detail as the context, the call
    // is dropped if the page is destroyed earlier; window is a plain pointer and has to live as
    // long as the page.
    QTimer::singleShot(150, detail, [window, detail] {
        // Activated before the focus is set, since a widget gets the keyboard focus only in the
        // active window.
        window->activateWindow();
        QPlainTextEdit *field = detail->promptBar()->field();
        field->setFocus(Qt::MouseFocusReason);
        field->setPlainText(u"Make it shorter and mention the terrace heaters"_s);
        // setPlainText puts the cursor back at the start, so it is moved behind the text as if the
        // words had just been typed.
        field->moveCursor(QTextCursor::End);
    });
    return detail;
}

} // namespace

SOLMEK_SHOT(
    "pending-detail-generic", [](QWidget *) { return page(u"generic"_s); }, QSize(1000, 760), 500);
SOLMEK_SHOT(
    "pending-detail-post-api", [](QWidget *) { return page(u"post-api"_s); }, QSize(1000, 900), 700);
SOLMEK_SHOT(
    "pending-detail-post-manual", [](QWidget *) { return page(u"post-manual"_s); }, QSize(1000, 1280), 700);
SOLMEK_SHOT(
    "pending-detail-post-approved", [](QWidget *) { return page(u"post-approved"_s); }, QSize(1000, 960), 700);
SOLMEK_SHOT(
    "pending-detail-error", [](QWidget *) { return page(u"missing"_s); }, QSize(1000, 600), 500);
// Passed as a function rather than a lambda because it needs the window argument; the width of 720
// brings out the narrow layout.
SOLMEK_SHOT("pending-detail-prompt-focus", &focusedPrompt, QSize(720, 700), 700);

} // namespace solmek::shots
