// The team invites page at rest (three rows, one an admin), with its errors and while it saves;
// the module picker's rows: a striped section with a picked tint, the set-up notes of a CRM and
// of an unknown category, a coming-soon row and one open description. Over answers of a fake
// backend here.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/team_invites_card.h"
#include "features/onboarding/team_invites_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Builds the widgets for four pictures from canned data. The invites shots and the picker rows
// shot share one fake backend, which is set up on the first call and keeps its routes afterwards.
// State that differs between shots therefore travels through g_slow, which invites sets before the
// page exists and the POST route reads when a request comes in. What a user would click or type is
// done on the real controls, partly at once and partly from timers that run after the widget has
// been returned.
QJsonObject capability(const QString &id, const QString &name, const QString &description, const QString &status,
                       const QString &group, bool defaultChecked)
{
    return {{u"id"_s, id},
            {u"displayName"_s, name},
            {u"userFacingDescription"_s, description},
            {u"status"_s, status},
            {u"defaultChecked"_s, defaultChecked},
            {u"isUserPickable"_s, true},
            {u"outcomeGroup"_s, group}};
}

// pickerRows looks up crm-sync and till-sync by id, so a renamed entry leaves its row untouched
// without a word. The crm entry is shipped and ticked by default, while scales has the same set-up
// keys on a coming-soon entry.
QJsonArray catalogue()
{
    QJsonObject crm = capability(u"crm-sync"_s, u"Wholesale customers"_s, u"Which cafes ordered, and when."_s,
                                 u"shipped"_s, u"business"_s, true);
    crm.insert(u"requiresAssistedSetup"_s, true);
    crm.insert(u"assistedCategory"_s, u"crm"_s);
    QJsonObject scales = capability(u"smart-scales"_s, u"Flour scales"_s, u"Weighs what goes into each bake."_s,
                                    u"coming-soon"_s, u"business"_s, true);
    scales.insert(u"requiresAssistedSetup"_s, true);
    scales.insert(u"assistedCategory"_s, u"scales"_s);
    return {capability(u"mentions-watch"_s, u"Mentions and reviews"_s,
                       u"Every review and mention of Harbour Bakery, with a draft reply for the ones that need one."_s,
                       u"shipped"_s, u"listening"_s, true),
            capability(u"competitor-watch"_s, u"Other bakeries nearby"_s,
                       u"What the bakeries around Leith post and charge."_s, u"partial"_s, u"listening"_s, false),
            capability(u"press-watch"_s, u"Local press"_s, u"Food columns of the Edinburgh papers."_s, u"shipped"_s,
                       u"listening"_s, false),
            crm,
            scales,
            capability(u"till-sync"_s, u"Till takings"_s, u"Counter sales by the hour."_s, u"coming-soon"_s,
                       u"business"_s, false)};
}

// Read by a route that is registered once and captures nothing, hence a global.
bool g_slow = false;

FakeBackend &backend()
{
    static FakeBackend *held = nullptr;
    // Taken before pointedBackend gets the pointer. Nothing else here assigns held, so this is
    // what tells the first call, which adds the routes, from later ones.
    const bool fresh = !held;
    FakeBackend &b = *pointedBackend(held);
    if (!fresh)
        return b;
    b.on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"currentSubstep"_s,
             QJsonObject{{u"kind"_s, u"meta"_s}, {u"moduleId"_s, u"team-invites"_s}, {u"substepId"_s, u"invite"_s}}},
            {u"progress"_s, QJsonObject{{u"completed"_s, 6}, {u"total"_s, 11}}}});
    });
    // The delay is chosen per request, not at registration: 60000 for the saving shot, which keeps
    // the answer away while the picture is taken, and 0 for the others.
    b.on(u"POST"_s, u"/onboarding/team-invites"_s,
         [](const FakeRequest &) { return FakeResponse::json(QJsonObject()).withDelay(g_slow ? 60000 : 0); });
    b.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/generate"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"entries"_s, catalogue()}});
    });
    return b;
}

enum class Invites { rest, errors, saving };

QWidget *invites(QWidget *window, Invites state)
{
    // Written on each call, so a saving shot does not slow down a later one in the same process.
    g_slow = state == Invites::saving;
    backend();
    window->resize(900, 900);
    auto *page = new TeamInvitesPage;
    TeamInvitesCard *card = page->card();
    // Two added rows for three texts: the card has to start with one row of its own, or the loop
    // below runs past the end of rows().
    card->addButton()->click();
    card->addButton()->click();
    const QStringList texts =
        state == Invites::errors
            ? QStringList{u"sam@harbour"_s, u"   "_s, u"ops@harbourbakery.co.uk"_s}
            : QStringList{u"sam@harbourbakery.co.uk"_s, u"ops@harbourbakery.co.uk"_s, u"morag@leithcafe.co.uk"_s};
    for (qsizetype i = 0; i < texts.size(); ++i)
        card->rows().at(i)->emailField()->setText(texts.at(i));
    card->rows().first()->setRole(TeamInviteRole::admin);
    // The press waits for the event loop, so it comes after the page has been handed to the
    // caller. With the card as context it is dropped if the card is gone by then.
    if (state != Invites::rest)
        QTimer::singleShot(0, card, [card] { card->sendButton()->click(); });
    return page;
}

QWidget *pickerRows(QWidget *window)
{
    backend();
    window->resize(760, 1000);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *card =
        new ModulePickerCard({u"module-picker"_s, u"picker"_s, SubstepAnswerType::multiSelect, QJsonObject()}, {}, box);
    column->addWidget(card);
    column->addStretch(1);
    // The rows come from the catalogue, so the timer gives that answer 400 ms to arrive. A missing
    // row or note field is passed over, and the picture then simply lacks that detail.
    QTimer::singleShot(400, card, [card] {
        if (ModuleRow *crm = card->row(u"crm-sync"_s); crm && crm->noteField())
            crm->noteField()->setPlainText(u"HubSpot, the free plan."_s);
        if (ModuleRow *till = card->row(u"till-sync"_s))
            till->moreButton()->click();
    });
    return box;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-team-invites", [](QWidget *w) { return invites(w, Invites::rest); }, QSize(900, 900), 500);
SOLMEK_SHOT(
    "onboarding-team-invites-errors", [](QWidget *w) { return invites(w, Invites::errors); }, QSize(900, 950), 500);
SOLMEK_SHOT(
    "onboarding-team-invites-saving", [](QWidget *w) { return invites(w, Invites::saving); }, QSize(900, 900), 500);
// The 900 has to stay above the 400 of the timer in pickerRows, or the picture misses the note and
// the open description.
SOLMEK_SHOT("onboarding-module-picker-rows", pickerRows, QSize(760, 1000), 900);

} // namespace solmek::shots
