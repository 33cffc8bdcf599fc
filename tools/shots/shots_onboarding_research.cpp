// The research page asking who the user is (and with the context editor open), with its
// sections in every state and a hook line, with a confirmed section and a failed save, on a thin
// record and failed; the research choice; the mic in each dictation state; the walker's inline
// research card; the interview. Over answers of a fake backend in this process.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/onboarding/identity_confirmation_card.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/onboarding_vertical_qa_page.h"
#include "features/onboarding/research_cards.h"
#include "features/onboarding/research_confirm_card.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_section_card.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Builds the research shots by pairing each page or card with canned answers picked by one shared
// mode. A shot sets g_mode, calls backend() so the routes exist, then creates the widget, whose
// requests are answered according to the mode at the moment they arrive. The routes are registered
// once and serve every shot, so the mode has to be set before the widget can ask for anything.
// Shots that need a pressed button or typed text do it from single-shot timers, timed to fire
// before the shot's own wait runs out. The choice card and the mic row use neither the mode nor
// the backend.
enum class Mode { identity, sections, saved, thin, failed, confirm, interview };
// Read inside the route handlers at request time, not captured at registration. A request that is
// still to come when another shot changes the mode gets the new mode's answer.
Mode g_mode = Mode::identity;
// Far beyond the longest wait given to a shot in this group (1100 ms), so a reply delayed by this
// much is still pending when the picture is taken.
constexpr int kNeverMs = 60000;

QJsonObject candidate(const QString &id, const QString &label, double confidence)
{
    return {{u"id"_s, id}, {u"label"_s, label}, {u"confidence"_s, confidence}};
}

// The values pass through unscaled and unchecked, which lets callers mix 0.8 with 85 as confidence
// and hand in an empty or blank source.
QJsonObject hook(const QString &text, double confidence, const QString &source)
{
    return {{u"text"_s, text}, {u"confidence"_s, confidence}, {u"source"_s, source}};
}

// The full answer for a section. Confirm mode starts from a copy of it and replaces only the
// summary and the hooks, so a change here also shows up on the confirm card.
QJsonObject background()
{
    return {{u"candidates"_s, QJsonArray{candidate(u"b1"_s, u"Runs Harbour Bakery in Leith since 2019"_s, 0.92),
                                         candidate(u"b2"_s, u"Trained as a pastry chef in Glasgow"_s, 0.71),
                                         candidate(u"b3"_s, u"Sells at Stockbridge Market on Sundays"_s, 0.58)}},
            {u"summary"_s, u"Maya Okafor runs Harbour Bakery in Leith and bakes for cafes across Edinburgh."_s},
            {u"source"_s, u"web"_s},
            {u"pamperingHooks"_s,
             QJsonArray{hook(u"Your sourdough made the Leith food guide's shortlist."_s, 85, u"Leith food guide"_s),
                        hook(u"Three cafes in Leith list your pastries on their menus."_s, 0.8, u"cafe menus"_s)}},
            {u"operatesCandidates"_s,
             QJsonObject{{u"candidates"_s, QJsonArray{QJsonObject{{u"name"_s, u"Harbour Bakery, Leith"_s}},
                                                      QJsonObject{{u"name"_s, u"Stockbridge Market stall"_s}}}},
                         {u"category_hint"_s, u"ORGANIZATION"_s}}}};
}

// Registers the routes on the first call only; later calls return the same backend and leave the
// handlers as they are. What differs between shots must therefore come from g_mode or from the
// request, not from another registration.
FakeBackend &backend()
{
    static FakeBackend *held = nullptr;
    // Has to be read before pointedBackend() is handed the pointer, since that call is where it
    // can be filled. Read afterwards, the first call would look like a repeat and no route would
    // be registered.
    const bool fresh = !held;
    FakeBackend &b = *pointedBackend(held);
    if (!fresh)
        return b;
    b.on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"currentSubstep"_s,
             QJsonObject{{u"kind"_s, u"research"_s}, {u"moduleId"_s, u"research"_s}, {u"substepId"_s, u"about-you"_s}}},
            {u"progress"_s, QJsonObject{{u"completed"_s, 4}, {u"total"_s, 11}}}});
    });
    b.on(u"GET"_s, u"/onboarding/ingestion-status"_s, [](const FakeRequest &) {
        // Only the sections shot has connectors to report. The other modes get an object without
        // the key, not an empty list.
        if (g_mode != Mode::sections)
            return FakeResponse::json(QJsonObject{});
        // One connector per state: learning with a count, queued without one, done with one. The
        // missing count on the queued entry is part of the case.
        const QJsonArray connectors{
            QJsonObject{{u"connector"_s, u"instagram"_s},
                        {u"label"_s, u"Instagram posts"_s},
                        {u"state"_s, u"learning"_s},
                        {u"count"_s, 84}},
            QJsonObject{{u"connector"_s, u"gmail"_s}, {u"label"_s, u"Gmail inbox"_s}, {u"state"_s, u"queued"_s}},
            QJsonObject{{u"connector"_s, u"gbp"_s},
                        {u"label"_s, u"Google reviews"_s},
                        {u"state"_s, u"done"_s},
                        {u"count"_s, 212}}};
        return FakeResponse::json(QJsonObject{{u"connectors"_s, connectors}});
    });
    b.on(u"POST"_s, u"/onboarding/substep/:module/:substep/commit"_s, [](const FakeRequest &r) {
        // Depends on the section alone, not on the mode: a commit of work is refused with a 500
        // and its message, while background and online are accepted. This gives the saved shot its
        // failed save beside a confirmed section.
        if (r.param(u"substep"_s) == u"work"_s)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Could not store this section"_s}});
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    b.on(u"GET"_s, u"/onboarding/config/substeps/research"_s, [](const FakeRequest &) {
        // Failing here withholds the list of sections itself, so the failed shot has no section
        // ids to work with.
        if (g_mode == Mode::failed)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Research is warming up"_s}});
        QJsonArray list;
        // These ids tie the routes together: generate and commit branch on work and online, and
        // the saved shot looks up cards named after background and online. Renaming one here means
        // renaming it there too.
        const QList<std::pair<QString, QString>> sections{{u"background"_s, u"Your background"_s},
                                                          {u"work"_s, u"Your work"_s},
                                                          {u"online"_s, u"Where you show up online"_s}};
        for (const auto &[id, title] : sections)
            list.append(QJsonObject{
                {u"id"_s, id}, {u"title"_s, title}, {u"description"_s, u"What I read about "_s + title.toLower()}});
        return FakeResponse::json(QJsonObject{{u"substeps"_s, list}});
    });
    b.on(u"GET"_s, u"/onboarding/identity-hint"_s, [](const FakeRequest &) {
        // Only identity mode knows who the user might be; the others get a 404, so no name or
        // handle is offered there.
        if (g_mode != Mode::identity)
            return FakeResponse::json(404, QJsonObject{});
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"name"_s, u"Maya Okafor"_s},
                                    {u"handles"_s, QJsonArray{QJsonObject{{u"platform"_s, u"Instagram"_s},
                                                                          {u"handle"_s, u"harbourbakery"_s}}}},
                                    {u"website"_s, u"https://harbourbakery.example/"_s},
                                    {u"roleLabel"_s, u"Owner, Harbour Bakery"_s}}}});
    });
    // The order of the checks matters. Modes that answer for any section come first, then the
    // saved mode's own answers for work and online, and last the answers by section id that the
    // remaining modes share.
    b.on(u"POST"_s, u"/onboarding/substep/:module/:substep/generate"_s, [](const FakeRequest &r) {
        const QString id = r.param(u"substep"_s);
        // Answers the same for every section: a single candidate of middling confidence, a source
        // marked catalog-defaults, and neither summary nor hooks.
        if (g_mode == Mode::thin)
            return FakeResponse::json(
                QJsonObject{{u"candidates"_s, QJsonArray{candidate(u"d1"_s, u"A website with opening hours"_s, 0.6)}},
                            {u"source"_s, u"catalog-defaults"_s}});
        if (g_mode == Mode::confirm) {
            QJsonObject reply = background();
            // Inserting under an existing key replaces its value, so the summary from background()
            // is gone and the new one carries a "NO SIGNAL" remark in its second sentence.
            reply.insert(u"summary"_s, u"Maya Okafor bakes for cafes across Edinburgh. NO SIGNAL on a hometown."_s);
            // The hooks differ in what the card must cope with: an empty source, a source of two
            // spaces, a hedged "may be", and a confidence of 85 among fractions such as 0.5 and
            // 0.9.
            reply.insert(
                u"pamperingHooks"_s,
                QJsonArray{hook(u"Your sourdough is the most reviewed loaf in Leith."_s, 0.9, u"Google reviews"_s),
                           hook(u"You may be the only bakery open at 6 am."_s, 0.5, QString()),
                           hook(u"Two food blogs list you as a hidden gem."_s, 0.6, u"Edinburgh Eats"_s),
                           hook(u"Your rye has 4.9 stars across 212 reviews."_s, 0.8, u"  "_s),
                           hook(u"Your Instagram grew by a third this year."_s, 0.7, u"Instagram"_s),
                           hook(u"The Leith food guide shortlisted you."_s, 85, u"Leith food guide"_s)});
            return FakeResponse::json(reply);
        }
        // Without this branch and the next, the saved shot would fall through to the 500 for work
        // and the one-minute wait for online, leaving no finished text there to edit or save.
        if (g_mode == Mode::saved && id == u"work"_s)
            return FakeResponse::json(QJsonObject{
                {u"candidates"_s, QJsonArray{candidate(u"w1"_s, u"Sourdough, rye and seasonal pastries"_s, 0.88)}},
                {u"source"_s, u"web"_s}});
        if (g_mode == Mode::saved && id == u"online"_s)
            return FakeResponse::json(
                QJsonObject{{u"candidates"_s, QJsonArray{candidate(u"o1"_s, u"Instagram for new bakes"_s, 0.6)}},
                            {u"source"_s, u"web"_s}});
        // With the two answers below, this puts three states on one page in sections mode: work
        // fails, online is still waiting, and background is filled in.
        if (id == u"work"_s)
            return FakeResponse::json(500, QJsonObject{});
        if (id == u"online"_s)
            return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs);
        // Also catches any id other than work and online, not just background.
        return FakeResponse::json(background());
    });
    // Replies with done false and the same question every time, so the interview cannot reach its
    // end here however often it asks.
    b.on(u"GET"_s, u"/onboarding/qa/next"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"done"_s, false},
                                              {u"question"_s, u"Who do you want more of?"_s},
                                              {u"answerType"_s, u"single-select"_s},
                                              {u"rationale"_s, u"I go after them first."_s},
                                              {u"options"_s, QJsonArray{u"Cafes"_s, u"Offices"_s, u"Weddings"_s}}});
    });
    return b;
}

// The mode is set and the routes are in place before the page is built, so even a request made in
// its constructor gets the right answer. The page is returned without a parent, for the caller to
// place.
QWidget *research(QWidget *window, Mode mode)
{
    g_mode = mode;
    backend();
    window->resize(1100, 900);
    return new OnboardingResearchPage;
}

// Presses the visible button with this text under the root, if there is one.
void pressText(QWidget *root, const QString &text)
{
    // The search goes through all descendants, and the first match wins. If two cards under the
    // root hold a button with the same text, pass the card itself as root, as the saved shot does.
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        // A widget counts as visible only when its ancestors are shown too, so a call made before
        // the page is on screen presses nothing. The accessible name covers buttons whose label is
        // not in text().
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text)) {
            b->click();
            // Leaves at once because the click may run slots that delete or rebuild buttons, after
            // which the remaining pointers in the list could dangle.
            return;
        }
    }
}

// The mic in each state, with the state's name under it.
QWidget *micStates()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    const QList<std::pair<TranscriptionState, QString>> states{{TranscriptionState::idle, u"idle"_s},
                                                               {TranscriptionState::connecting, u"connecting"_s},
                                                               {TranscriptionState::recording, u"recording"_s},
                                                               {TranscriptionState::transcribing, u"transcribing"_s},
                                                               {TranscriptionState::error, u"error"_s}};
    for (const auto &[state, name] : states) {
        auto *column = new QVBoxLayout;
        auto *mic = new MicAffordance({}, box);
        // Each state is set by hand, so the five can stand side by side without a dictation
        // running.
        mic->setState(state);
        column->addWidget(mic, 0, Qt::AlignHCenter);
        column->addWidget(new QLabel(name, box), 0, Qt::AlignHCenter);
        row->addLayout(column);
    }
    // Takes up the spare width, so the columns stay together at the left.
    row->addStretch(1);
    return box;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-research-identity-context",
    [](QWidget *w) -> QWidget * {
        QWidget *page = research(w, Mode::identity);
        // The page is the timer's context, so the action is dropped if the page is destroyed
        // first. Firing at 300 ms leaves 500 of the 800 ms for the editor to open and settle.
        QTimer::singleShot(300, page, [page] {
            pressText(page, u"Add more context"_s);
            // Looked up only after the press, so a field created by it is found; if there is none,
            // nothing is typed.
            if (auto *field = page->findChild<QPlainTextEdit *>(u"identityContextField"_s))
                field->setPlainText(u"Maya Okafor, I run Harbour Bakery in Leith: harbourbakery.example"_s);
        });
        return page;
    },
    QSize(1100, 900), 800);
SOLMEK_SHOT(
    "onboarding-research-saved",
    [](QWidget *w) -> QWidget * {
        QWidget *page = research(w, Mode::saved);
        QTimer::singleShot(300, page, [page] {
            // The press is limited to this one card, so an equal button in another section stays
            // untouched.
            if (auto *card = page->findChild<ResearchSectionCard *>(u"research-section-background"_s))
                pressText(card, u"Looks right"_s);
            if (auto *card = page->findChild<ResearchSectionCard *>(u"research-section-online"_s)) {
                // A card without an open editor is left alone. Otherwise the new line is added to
                // the text already there, which makes the section differ from what was generated.
                if (QPlainTextEdit *editor = card->editor())
                    editor->setPlainText(editor->toPlainText() + u"\n- Wedding cakes to order"_s);
            }
        });
        // Fires 150 ms after the first timer, so the confirmation and the edit are in place before
        // Continue is pressed. That leaves 650 ms for the commits to be answered.
        QTimer::singleShot(450, page, [page] { pressText(page, u"Continue"_s); });
        return page;
    },
    QSize(1100, 1500), 1100);
SOLMEK_SHOT(
    "onboarding-research-choice",
    [](QWidget *w) -> QWidget * {
        w->resize(760, 560);
        return new ResearchChoiceCard({}, {});
    },
    QSize(760, 560), 300);
SOLMEK_SHOT(
    "onboarding-research-mic-states", [](QWidget *) { return micStates(); }, QSize(520, 140), 300);

SOLMEK_SHOT(
    "onboarding-research-identity", [](QWidget *w) { return research(w, Mode::identity); }, QSize(1100, 900), 700);
SOLMEK_SHOT(
    "onboarding-research-sections", [](QWidget *w) { return research(w, Mode::sections); }, QSize(1100, 1300), 900);
SOLMEK_SHOT(
    "onboarding-research-thin", [](QWidget *w) { return research(w, Mode::thin); }, QSize(1100, 1100), 900);
SOLMEK_SHOT(
    "onboarding-research-error", [](QWidget *w) { return research(w, Mode::failed); }, QSize(1100, 700), 700);
SOLMEK_SHOT(
    "onboarding-research-confirm-card",
    [](QWidget *w) -> QWidget * {
        g_mode = Mode::confirm;
        backend();
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        // The substep id matches none of the sections, which does no harm: confirm mode is checked
        // before any id.
        column->addWidget(
            new ResearchConfirmCard(u"research"_s, u"about-you"_s, u"Tell us about you"_s, std::nullopt, {}));
        // Absorbs the spare height, so the card keeps its natural size at the top instead of
        // stretching to 900.
        column->addStretch(1);
        w->resize(760, 900);
        return box;
    },
    QSize(760, 900), 900);
SOLMEK_SHOT(
    "onboarding-interview",
    [](QWidget *w) -> QWidget * {
        g_mode = Mode::interview;
        backend();
        w->resize(1000, 800);
        return new OnboardingVerticalQAPage(u"research"_s, u"personal_background"_s, u"/onboarding/walker"_s);
    },
    QSize(1000, 800), 700);

} // namespace solmek::shots
