/*
 * Drives the onboarding cards, two of their pages and the setup session service with real clicks
 * and keystrokes, then checks what is shown, what is handed to the commit callback and what is
 * posted. One fake backend and one recording UI host are shared by all slots and emptied before
 * each run, so a test registers its replies first, builds its card second and looks at the
 * recorded requests last. Small helpers build catalogues and proposals from short strings and turn
 * a card's state back into a string, which lets the data tables compare whole outcomes at once.
 * Replies are often delayed on purpose, so that a second press lands while the first request is
 * still in flight.
 */
#include "fake_backend.h"
#include "features/onboarding/choice_card.h"
#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/module_picker_page.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "features/onboarding/substeps/goal_proposal_card.h"
#include "features/onboarding/substeps/strategy_proposal_substep_card.h"
#include "features/onboarding/substeps/substep_renderer_registry.h"
#include "features/onboarding/team_invites_card.h"
#include "features/onboarding/team_invites_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "services/records/setup_session_service.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QAccessibleActionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// QJsonObject keeps its keys sorted, so the text that comes out lists them alphabetically whatever
// order they were inserted or sent in. Expected strings compared through this helper must be
// written in that order, for instance "context" before "kind" before "originHint".
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
// Text that is not valid JSON, or whose top level is not an object, gives an empty object without
// any error, so a typing slip in a test's JSON shows up as an empty configuration.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// Runs an event loop until the coroutine has finished, so the fake backend can answer meanwhile,
// and then returns its value. The task is moved in because a task has a single owner.
template <typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Clicks the middle of the button and drains events, so the caller sees the state after the click
// has been handled. A null button fails the test, but QVERIFY returns only from this helper, so
// the caller's next lines still run.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    drainEvents();
}

// Clears and types through key events rather than setText, which would not emit textEdited, so the
// card sees an edit made by a person. An empty text types nothing after the Backspace and so
// leaves the field cleared, which the goal tests use.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    drainEvents();
}

// The same steps for a multi-line field. QPlainTextEdit and QLineEdit share no base class that
// offers selectAll, so each needs its own overload.
void retype(QPlainTextEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    drainEvents();
}

// "id:flags" per entry: p pickable (else not), d default-checked, c coming soon (C the same word
// capitalised), a assisted
// set-up, then "@group" and "#category" when given.
QJsonObject entry(const QString &line)
{
    // Worked example: "k:ca@operational#erp" gives the id "k" and the rest "ca@operational#erp".
    // From that come the flags "ca", the group "operational" and the category "erp".
    const QString id = line.section(u':', 0, 0);
    const QString rest = line.section(u':', 1);
    // The flags end at the first "@" or "#", otherwise letters of the group would count as flags:
    // the "p" in "operational" would make the entry "k" pickable.
    const QString flags = rest.section(u'@', 0, 0).section(u'#', 0, 0);
    // The look-up is case-sensitive and tries "c" before "C"; with neither letter the entry is
    // "shipped". An entry "a" is named "Name a" and described as "About a", texts that tests can
    // rely on.
    QJsonObject o{{u"id"_s, id},
                  {u"displayName"_s, u"Name "_s + id},
                  {u"userFacingDescription"_s, u"About "_s + id},
                  {u"isUserPickable"_s, flags.contains(u'p')},
                  {u"defaultChecked"_s, flags.contains(u'd')},
                  {u"status"_s, flags.contains(u'c')   ? u"coming-soon"_s
                                : flags.contains(u'C') ? u"Coming-Soon"_s
                                                       : u"shipped"_s},
                  {u"requiresAssistedSetup"_s, flags.contains(u'a')}};
    // Both keys are left out when the line does not give them, rather than sent empty, so "m:p"
    // really tests an entry without a group. The group is cut at "#", so the category has to be
    // written after it.
    if (rest.contains(u'@'))
        o.insert(u"outcomeGroup"_s, rest.section(u'@', 1).section(u'#', 0, 0));
    if (rest.contains(u'#'))
        o.insert(u"assistedCategory"_s, rest.section(u'#', 1));
    return o;
}

// Entries keep the order of the lines. That order matters to the tests, since rows of equal rank
// and the default picks are expected in catalogue order.
QJsonObject catalogueOf(const QStringList &lines)
{
    QJsonArray entries;
    for (const QString &line : lines)
        entries.append(entry(line));
    return {{u"entries"_s, entries}};
}

// "HEADING: id id | HEADING: id" in the order shown.
QString layoutOf(ModulePickerCard &card)
{
    // Pairs the first header with the first list, the second with the second, and so on, stopping
    // at the shorter of the two. A result reads like "MORE WAYS WE HELP: n m", so one comparison
    // covers the headings, their order, which rows are shown and the order of rows within each
    // section.
    QStringList sections;
    const QList<QWidget *> lists = card.findChildren<QWidget *>(u"moduleList"_s);
    const QList<QLabel *> headers = card.sectionHeaders();
    for (qsizetype i = 0; i < headers.size() && i < lists.size(); ++i) {
        QStringList ids;
        for (ModuleRow *row : lists.at(i)->findChildren<ModuleRow *>(Qt::FindDirectChildrenOnly))
            ids << row->entry().id;
        sections << headers.at(i)->text() + u": "_s + ids.join(u' ');
    }
    return sections.join(u" | "_s);
}

// Each of these paths is used both to register a reply and to look up the requests that came in,
// so a test cannot listen on one address and count on another.
const QString kGenerate = u"/onboarding/substep/module-picker/picker/generate"_s;
const QString kCommit = u"/onboarding/substep/module-picker/picker/commit"_s;
const QString kAssisted = u"/onboarding/assisted-connect"_s;
const QString kInvites = u"/onboarding/team-invites"_s;

// Collects the edited outputs of each result the card hands over, in order, so the length of the
// list also tells how often the card answered.
struct PickerHost {
    std::unique_ptr<ModulePickerCard> card;
    QList<QJsonObject> commits;
};

// Callers register the reply for the picker's generate path before calling this and then wait
// until loading ends, because the rows come from that reply. The card is shown since several
// checks ask isVisible, which is false for a widget whose window was not shown.
std::unique_ptr<PickerHost> pickerCard()
{
    auto host = std::make_unique<PickerHost>();
    // The callback keeps this plain pointer. It stays valid after the return because only the
    // unique_ptr moves, not the host on the heap; a captured reference to the local unique_ptr
    // would dangle.
    PickerHost *raw = host.get();
    const SubstepDescriptor descriptor{u"module-picker"_s, u"picker"_s, SubstepAnswerType::multiSelect, {}};
    host->card = std::make_unique<ModulePickerCard>(descriptor,
                                                    [raw](const SubstepResult &r) { raw->commits << r.editedOutputs; });
    host->card->resize(640, 900);
    host->card->show();
    return host;
}

// The first literals leave the outer object open, and the last piece closes it either with a
// "tree_id" or with a bare brace. Both variants are therefore identical except for that key, which
// is what the row without a tree id depends on.
QString goalConfig(bool withTree)
{
    return uR"({"proposal":{"name":"Sell 600 plates","metricName":"Plates sold","targetValue":600,)"
           uR"("targetDescription":"In the launch week","horizonKind":"ongoing"},)"
           uR"("ambiguities":[{"field":"targetValue","question":"Wholesale too?"}],"reasoning":"You said so.")"_s +
           (withTree ? uR"(,"tree_id":"tree-7"})"_s : u"}"_s);
}

// Gives null when the card has no renderer, as in the skip-only state, or when the renderer's
// primitive is of another type.
StrategyRatificationPrimitive *ratification(substeps::StrategyProposalSubstepCard &card)
{
    return card.renderer() ? qobject_cast<StrategyRatificationPrimitive *>(card.renderer()->primitive()) : nullptr;
}

// The first id holds a slash so that tests can tell an encoded path segment, "st%2F1", from a raw
// one. Only the first draft has a goal, and it is the one the card is expected to show, activate
// and tweak; the second must stay out of sight.
const QString kTwoProposals =
    uR"({"strategyProposals":[{"strategyId":"st/1","goalId":"g1","name":"Morning feed","narrative":"Post early."},)"
    uR"({"strategyId":"st-2","name":"Market stall","narrative":"Saturdays."}]})"_s;

// The card in a window of its own with the overlay host the role menu opens on.
struct InvitesHost {
    std::unique_ptr<QWidget> window;
    // Created without a parent; adding it to the layout makes the window its owner. The pointer is
    // therefore good only as long as the window lives, and must not be deleted here.
    TeamInvitesCard *card = nullptr;
    QList<TeamInvitesSaveResult> done;
};
std::unique_ptr<InvitesHost> invitesCard()
{
    auto host = std::make_unique<InvitesHost>();
    InvitesHost *raw = host.get();
    host->window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host->window.get());
    host->card = new TeamInvitesCard([raw](const TeamInvitesSaveResult &r) { raw->done << r; });
    layout->addWidget(host->card);
    // The stretch takes the spare height of the 900 pixel window, so the card is not pulled to the
    // full height.
    layout->addStretch(1);
    host->window->resize(640, 900);
    OverlayHost::install(host->window.get());
    host->window->show();
    drainEvents();
    return host;
}
// "Add another" until the card has `count` rows, then each row's text typed into its field.
void fillRows(TeamInvitesCard &card, const QStringList &texts)
{
    // A new card has one row, so one text needs no press and two texts need one. The loop ends
    // only because each press adds a row, so it must not be used while the card is saving, when
    // "Add another" does nothing.
    while (card.rows().size() < texts.size())
        press(card.addButton());
    // Text goes in with key clicks at the cursor and nothing is cleared first, so this is meant
    // for rows whose fields are still empty.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QLineEdit *field = card.rows().at(i)->emailField();
        field->setFocus();
        QTest::keyClicks(field, texts.at(i));
    }
    drainEvents();
}
QStringList rowErrors(const TeamInvitesCard &card)
{
    // "-" stands for no error and " (hidden)" is added when the label cannot be seen. A clean row
    // therefore reads "- (hidden)" and a faulty one "Looks malformed"; an error that is set but
    // not shown, or a label shown without an error, gives a different string and fails the
    // comparison.
    QStringList out;
    for (InviteRow *row : card.rows())
        out << row->error().value_or(u"-"_s) + (row->errorLabel()->isVisible() ? QString() : u" (hidden)"_s);
    return out;
}

} // namespace

class SubstepProposalsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records toasts and the locations the cards navigate to, so a test can check where a person
    // would end up without a real window changing.
    RecordingUiHost m_ui;

private Q_SLOTS:
    // Runs once, before the first test. If the check here fails, Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The UI host is reached through a global pointer while m_ui is a member of this fixture, so
    // the pointer is cleared before the fixture goes away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every row of a data table, not only before every slot. Without it
    // the request counts, such as exactly one post, would include those of earlier rows, and a
    // reply registered for one row would answer the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // Activations of the first draft, whose id goes as one encoded segment.
    int activations() const
    {
        // The wildcard finds posts below the strategies path, and the exact comparison then counts
        // only the activation of "st/1" with its slash encoded. A request to the raw path
        // "/strategies/st/1/activate" would not count, so a wrong encoding shows up as zero
        // activations.
        int n = 0;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/strategies/*"_s))
            n += r.target == "/strategies/st%2F1/activate" ? 1 : 0;
        return n;
    }

    // ---- module picker card ----

    // A catalogue, the steps a person takes ("tick:id", "note:id:text", "more:id"), then the
    // sections shown, whether Continue is enabled, the answer it commits and the assisted
    // requests it sends.
    void pickerEdges_data()
    {
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("requests");
        const QString listening = u"STAY ON TOP OF WHAT'S BEING SAID: "_s;
        const QString more = u"MORE WAYS WE HELP: "_s;
        // The catalogue starts with the business entry, yet its section comes last, so section
        // order does not follow the catalogue. Within the listening section the default "c" leads,
        // the plain "d" follows and the coming-soon "b" closes, although "b" came first.
        QTest::newRow("sections in table order, ranks within each")
            << QStringList{u"a:p@business"_s,  u"b:pc@listening"_s, u"c:pd@listening"_s,
                           u"d:p@listening"_s, u"e:pd@presence"_s,  u"f:pd@operational"_s}
            << QStringList{}
            << listening + u"c d b | SHOW UP WHERE YOUR AUDIENCE LIVES: e | "_s
                           u"WATCH WHAT'S HAPPENING ON THE GROUND: f | STAY ON TOP OF YOUR NUMBERS: a"_s
            << true << uR"({"picked":["c","e","f"]})"_s << QStringList{};
        // With "v" unticked, the unseen default "h" is the only pick. It alone enables Continue
        // and is committed, although the person has no row to untick it on.
        QTest::newRow("neither pickable nor coming soon is never shown, a default of it is committed")
            << QStringList{u"h:d@listening"_s, u"v:p@listening"_s} << QStringList{} << listening + u"v"_s << true
            << uR"({"picked":["h"]})"_s << QStringList{};
        // The step "tick:s" has no effect: "s" was in the answer as a default and stays there, and
        // "x" is added behind it.
        QTest::newRow("coming soon is disabled, last, untoggled, and its default committed")
            << QStringList{u"s:cd@listening"_s, u"x:p@listening"_s} << QStringList{u"tick:s"_s, u"tick:x"_s}
            << listening + u"x s"_s << true << uR"({"picked":["s","x"]})"_s << QStringList{};
        // Here "k" can be ticked because it needs assisted set-up. It goes out as a request with
        // its category and with the note stripped of its outer blanks, while the committed answer
        // names only "x".
        QTest::newRow("coming soon with assisted set-up is picked and asked for")
            << QStringList{u"k:ca@operational#erp"_s, u"x:pd@listening"_s}
            << QStringList{u"tick:k"_s, u"note:k:  Sage 50  "_s}
            << listening + u"x | "_s
                           u"WATCH WHAT'S HAPPENING ON THE GROUND: k"_s
            << true << uR"({"picked":["x"]})"_s << QStringList{uR"({"category":"erp","vendorNames":"Sage 50"})"_s};
        // "m" has no group and "n" has one the card does not know; both land under the same
        // heading. "n" is listed first because it is checked by default.
        QTest::newRow("absent or unknown group goes to the catch-all")
            << QStringList{u"m:p"_s, u"n:pd@growth"_s} << QStringList{} << more + u"n m"_s << true
            << uR"({"picked":["n"]})"_s << QStringList{};
        QTest::newRow("nothing picked holds Continue") << QStringList{u"a:pd@listening"_s} << QStringList{u"tick:a"_s}
                                                       << listening + u"a"_s << false << QString() << QStringList{};
        // The defaults give a, b. Unticking "a" leaves b, and ticking it again appends it, so the
        // answer is b, a. The rows themselves are compared before the steps run, so the expected
        // layout is still a b.
        QTest::newRow("untick then tick moves to the end")
            << QStringList{u"a:pd@listening"_s, u"b:pd@listening"_s} << QStringList{u"tick:a"_s, u"tick:a"_s}
            << listening + u"a b"_s << true << uR"({"picked":["b","a"]})"_s << QStringList{};
        // All three are picked, but each takes a different way out: "e" becomes a request without
        // a "vendorNames" key, "f" has no category and so appears neither in a request nor in the
        // answer, and "g" is the only id committed.
        QTest::newRow("blank note sends only the category; no category drops the id")
            << QStringList{u"e:pda@business#crm"_s, u"f:pda@business"_s, u"g:pd@business"_s}
            << QStringList{u"note:e:   "_s, u"more:g"_s} << u"STAY ON TOP OF YOUR NUMBERS: e f g"_s << true
            << uR"({"picked":["g"]})"_s << QStringList{uR"({"category":"crm"})"_s};
    }
    void pickerEdges()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(QStringList, steps);
        QFETCH(QString, layout);
        QFETCH(bool, enabled);
        QFETCH(QString, picked);
        QFETCH(QStringList, requests);
        m_backend.on(u"POST"_s, kGenerate, FakeResponse::json(catalogueOf(catalogue)));
        m_backend.on(u"POST"_s, kAssisted, FakeResponse::json(QJsonObject{{u"requested"_s, true}}));
        auto host = pickerCard();
        ModulePickerCard &card = *host->card;
        QTRY_VERIFY(!card.isLoading());
        drainEvents();
        // Compared before any step is taken, so the expected layout describes the card as first
        // loaded.
        QCOMPARE(layoutOf(card), layout);
        for (const QString &step : steps) {
            // A step such as "note:k:text" splits at its colons into action, id and text. The text
            // is later read as everything from the third part on, so its blanks, and even further
            // colons, reach the field.
            const QString id = step.section(u':', 1, 1);
            ModuleRow *row = card.row(id);
            QVERIFY2(row, qPrintable(step));
            if (step.startsWith(u"tick:"_s)) {
                press(row->check());
            } else if (step.startsWith(u"more:"_s)) {
                // Through the window, as a pointer lands: the button under it takes the click.
                QWindow *window = card.window()->windowHandle();
                const QPoint at = row->moreButton()->mapTo(card.window(), row->moreButton()->rect().center());
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
                drainEvents();
                // Opening the description must not act as a tap on the row. The row's tick and the
                // card's list have to agree here, and a pick that was toggled by mistake would
                // then be missing from the committed answer compared at the end.
                QCOMPARE(row->check()->isPicked(), card.picked().contains(id));
                QCOMPARE(row->moreButton()->text(), u"Less"_s);
                QVERIFY(row->descriptionLabel()->isVisible());
            } else {
                // The note field has to be on screen before typing: for "k" that takes the tick of
                // the step before, whereas "e" is picked by default and shows it at once.
                QVERIFY(row->noteField() && row->noteField()->isVisible());
                row->noteField()->setFocus();
                QTest::keyClicks(row->noteField(), step.section(u':', 2));
            }
        }
        // In this table the id "s" is reserved for a coming-soon entry without assisted set-up.
        // Giving that id to an ordinary entry in a new row would fail these checks.
        if (ModuleRow *coming = card.row(u"s"_s)) {
            QVERIFY(coming->check()->isEntryDisabled());
            QCOMPARE(accessible(coming->check())->text(QAccessible::Name), u"Name s, Coming soon"_s);
        }
        QCOMPARE(card.continueButton()->isEnabled(), enabled);
        // An empty expected answer means that Continue is disabled, so there is no commit to look
        // at.
        if (picked.isEmpty())
            return;
        press(card.continueButton());
        QCOMPARE(host->commits.size(), 1);
        QCOMPARE(compact(host->commits.first()), picked);
        // The commit arrives within the press and is compared at once, but the assisted requests
        // go out over the network layer, so their number is waited for before their bodies are
        // compared in the order sent.
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, kAssisted).size(), requests.size());
        QStringList sent;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, kAssisted))
            sent << compact(r.jsonObject());
        QCOMPARE(sent, requests);
    }

    // The rows as drawn: the stripe of the second of three, the picked tint in its place, the
    // coming-soon row grey and inert yet expandable, the set-up notes and their wording.
    void pickerRows()
    {
        // Eight entries cover the row variants in one card. "k" is listed first in the operational
        // group but is coming soon, so it is expected after "u" and "n", while "s" closes the
        // listening section for the same reason.
        m_backend.on(
            u"POST"_s, kGenerate,
            FakeResponse::json(catalogueOf({u"a:pd@listening"_s, u"b:pd@listening"_s, u"c:p@listening"_s,
                                            u"s:cd@listening"_s, u"k:ca@operational#crm"_s,
                                            u"u:pa@operational#scales"_s, u"n:pa@operational"_s, u"w:pC@business"_s})));
        auto host = pickerCard();
        ModulePickerCard &card = *host->card;
        QTRY_VERIFY(!card.isLoading());
        drainEvents();
        QCOMPARE(layoutOf(card), u"STAY ON TOP OF WHAT'S BEING SAID: a b c s | WATCH WHAT'S HAPPENING ON THE GROUND: "
                                 u"u n k | STAY ON TOP OF YOUR NUMBERS: w"_s);
        ModuleRow *a = card.row(u"a"_s), *b = card.row(u"b"_s), *c = card.row(u"c"_s);
        QVERIFY(!a->isStriped() && b->isStriped() && !c->isStriped());
        QVERIFY(a->isTinted() && b->isTinted() && !c->isTinted());
        QCOMPARE(c->targetBackground(), AppTheme::bgCard(c));
        // A picked striped row shows the tint instead of its stripe; unticked, the stripe again.
        QCOMPARE(b->targetBackground(), a->targetBackground());
        QVERIFY(b->targetBackground() != AppTheme::bgSecondary(b));
        press(b->check());
        QVERIFY(!b->isTinted());
        QCOMPARE(b->targetBackground(), AppTheme::bgSecondary(b));

        // Coming soon without a set-up: its tag, no tick though it is a default, taps change
        // nothing, "More info" still opens it.
        ModuleRow *s = card.row(u"s"_s);
        QCOMPARE(s->check()->tag(), std::optional<QString>(u"Coming soon"_s));
        QVERIFY(!s->check()->isTicked() && !s->isTinted());
        // The pick list still holds the default "s", but the row shows no tick, and a screen
        // reader has to be told what is drawn rather than what is in the list.
        QCOMPARE(accessible(s->check())->state().checked, false);
        const QStringList before = card.picked();
        press(s->check());
        press(s->moreButton());
        QVERIFY(s->descriptionLabel()->isVisible());
        QTest::mouseClick(s->descriptionLabel(), Qt::LeftButton);
        drainEvents();
        QCOMPARE(card.picked(), before);
        // A pickable row's description is part of its tap area.
        press(c->moreButton());
        QTest::mouseClick(c->descriptionLabel(), Qt::LeftButton);
        drainEvents();
        QVERIFY(card.picked().contains(u"c"_s) && c->check()->isTicked());

        // Coming soon with a set-up: "Setup needed", picked, its CRM note; untick and tick keep the text.
        ModuleRow *k = card.row(u"k"_s);
        QCOMPARE(k->check()->tag(), std::optional<QString>(u"Setup needed"_s));
        // The set-up note appears only while its row is picked, so before the first tick it is
        // there but hidden.
        QVERIFY(!k->note()->isVisible());
        press(k->check());
        QVERIFY(k->note()->isVisible());
        QCOMPARE(k->noteField()->placeholderText(),
                 u"Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce."_s);
        QCOMPARE(k->noteExplanationLabel()->text(), u"Your customer database needs a special setup. Tell us which one "
                                                    u"you use and our team will connect it for you."_s);
        k->noteField()->setFocus();
        QTest::keyClicks(k->noteField(), u"HubSpot"_s);
        press(k->check());
        QVERIFY(!k->note()->isVisible());
        press(k->check());
        QVERIFY(k->note()->isVisible());
        QCOMPARE(k->noteField()->toPlainText(), u"HubSpot"_s);
        // Past 500 characters the note takes nothing more, pasted or typed.
        k->noteField()->setFocus();
        k->noteField()->moveCursor(QTextCursor::End);
        // The field already holds 7 characters, so 600 more would make 607. The text is cut at
        // 500, which keeps 493 of the inserted ones, and the start typed by the person must
        // survive; the two keys pressed afterwards are refused.
        k->noteField()->insertPlainText(QString(600, u'x'));
        QTest::keyClicks(k->noteField(), u"yz"_s);
        QCOMPARE(k->noteField()->toPlainText().size(), 500);
        QVERIFY(k->noteField()->toPlainText().startsWith(u"HubSpot"_s));

        // An unknown category and none read the general wording.
        for (const QString &id : {u"u"_s, u"n"_s}) {
            ModuleRow *row = card.row(id);
            QCOMPARE(row->noteField()->placeholderText(), u"Tell us which tool you use, or what you need."_s);
            QCOMPARE(row->noteExplanationLabel()->text(), u"This needs a special setup. Tell us more and our team "
                                                          u"will reach out to connect it for you."_s);
        }
        // "Coming-Soon" is not the wire word: the row reads as shipped.
        ModuleRow *w = card.row(u"w"_s);
        QVERIFY(!w->check()->isEntryDisabled() && !w->check()->tag());
        QCOMPARE(w->entry().status, CapabilityStatus::shipped);
    }

    void pickerLoadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        // The request itself succeeds with status 200, but a catalogue must be an object, so the
        // card has to treat a list like a failed load.
        QTest::newRow("a list, not an object") << 200 << u"[1,2]"_s;
        QTest::newRow("server error") << 500 << u"{}"_s;
    }
    void pickerLoadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        // A JSON document holds either a list or an object, and asking for the wrong one gives an
        // empty value. Choosing here makes sure the list reaches the card as a list.
        const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8());
        m_backend.on(u"POST"_s, kGenerate,
                     FakeResponse::json(status, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object())));
        auto host = pickerCard();
        ModulePickerCard &card = *host->card;
        QTRY_VERIFY(card.loadError().has_value());
        drainEvents();
        QVERIFY(childWithText<QLabel>(&card, u"I couldn't load the setup options. Please try again."_s));
        QVERIFY(card.retryButton() && card.retryButton()->isVisible());
        // Without a catalogue there is nothing to answer, so a failed load offers only the retry
        // button.
        QVERIFY(!card.continueButton());
        // Drops the replies but not the recorded requests, which is why the generate path counts 2
        // at the end: the failed load and the retry.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, kGenerate, FakeResponse::json(catalogueOf({u"a:pd@listening"_s})));
        press(card.retryButton());
        QTRY_VERIFY(!card.isLoading() && !card.loadError());
        drainEvents();
        QCOMPARE(layoutOf(card), u"STAY ON TOP OF WHAT'S BEING SAID: a"_s);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kGenerate).size(), 2);
    }

    // Catalogue words are shown as they came, never as markup.
    void pickerTextsArePlain()
    {
        QJsonObject catalogue = catalogueOf({u"a:pd@listening"_s});
        // Qt hands out JSON values as copies, so the changed entry is written back into the list
        // and the list back into the catalogue. Without either step the backend would still serve
        // "About a".
        QJsonArray entries = catalogue.value(u"entries"_s).toArray();
        QJsonObject first = entries.first().toObject();
        first.insert(u"userFacingDescription"_s, u"<b>bold</b> & more"_s);
        entries[0] = first;
        catalogue.insert(u"entries"_s, entries);
        m_backend.on(u"POST"_s, kGenerate, FakeResponse::json(catalogue));
        auto host = pickerCard();
        QTRY_VERIFY(!host->card->isLoading());
        drainEvents();
        QLabel *description = host->card->row(u"a"_s)->descriptionLabel();
        // QLabel's default format guesses and would draw the tags as bold text, while text()
        // returns the same string either way. The format check is therefore what proves the words
        // are shown literally.
        QCOMPARE(description->textFormat(), Qt::PlainText);
        QCOMPARE(description->text(), u"<b>bold</b> & more"_s);
    }

    // ---- module picker page ----

    // Two quick presses post once; a failed save gives the card back with every tick and note,
    // asks the team nothing a second time, and the next save opens the walker.
    void pickerPageCommits()
    {
        m_backend.on(u"POST"_s, kGenerate,
                     FakeResponse::json(catalogueOf({u"a:pd@listening"_s, u"k:pa@operational#erp"_s})));
        m_backend.on(u"POST"_s, kAssisted, FakeResponse::json(QJsonObject{{u"requested"_s, true}}));
        FakeResponse failed = FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
        // The delay keeps the save in flight while the second press arrives and while isCommitting
        // is checked.
        failed.delayMs = 150;
        m_backend.on(u"POST"_s, kCommit, failed);
        ModulePickerPage page;
        page.resize(900, 900);
        page.show();
        ModulePickerCard *card = page.card();
        QTRY_VERIFY(!card->isLoading());
        drainEvents();
        press(card->row(u"k"_s)->check());
        card->row(u"k"_s)->noteField()->setFocus();
        QTest::keyClicks(card->row(u"k"_s)->noteField(), u"Sage"_s);
        press(card->continueButton());
        press(card->continueButton());
        QVERIFY(page.isCommitting());
        QTRY_VERIFY(!page.isCommitting());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kCommit).size(), 1);
        // "k" is picked too but needs assisted set-up, so it is absent from the saved answer
        // although it stays ticked on the card.
        QCOMPARE(compact(m_backend.requestsTo(u"POST"_s, kCommit).first().jsonObject()),
                 uR"({"editedOutputs":{"picked":["a"]}})"_s);
        QTRY_COMPARE(m_ui.toastsTitled(ModulePickerPage::failedText()), 1);
        QVERIFY(m_ui.locations.isEmpty());
        // Every tick and note is still there, and the card takes input again.
        QCOMPARE(card->picked(), (QStringList{u"a"_s, u"k"_s}));
        QCOMPARE(card->row(u"k"_s)->noteField()->toPlainText(), u"Sage"_s);
        QVERIFY(card->continueButton()->isEnabled());

        // Removes the failing reply. The recorded requests remain, so the commit count goes from 1
        // to 2, and no catalogue reply is registered again because the retry works on the card
        // that is already loaded.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, kAssisted, FakeResponse::json(QJsonObject{{u"requested"_s, true}}));
        m_backend.on(u"POST"_s, kCommit, FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
        press(card->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kCommit).size(), 2);
        // The category was asked for once, with the first press.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kAssisted).size(), 1);
    }

    // ---- team invites card and page ----

    // One Editor row and no "Remove"; a second row shows it on both; removing back to one hides it.
    void invitesRows()
    {
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        QCOMPARE(card.rows().size(), 1);
        QCOMPARE(card.rows().first()->role(), TeamInviteRole::editor);
        QCOMPARE(card.rows().first()->roleChip()->text(), u"Editor"_s);
        QVERIFY(!card.rows().first()->removeButton()->isVisible());
        press(card.addButton());
        QCOMPARE(card.rows().size(), 2);
        for (InviteRow *row : card.rows()) {
            QVERIFY(row->removeButton()->isVisible());
            QCOMPARE(row->removeButton()->toolTip(), u"Remove"_s);
        }
        // The first row gets a text so that the removal can be checked by content: after the
        // second row's button is pressed, the row left over must be the one with the address, not
        // just any single row.
        card.rows().first()->emailField()->setFocus();
        QTest::keyClicks(card.rows().first()->emailField(), u"first@harbour.test"_s);
        press(card.rows().last()->removeButton());
        QCOMPARE(card.rows().size(), 1);
        QCOMPARE(card.rows().first()->emailField()->text(), u"first@harbour.test"_s);
        QVERIFY(!card.rows().first()->removeButton()->isVisible());
    }

    // What the rows hold, then the error under each row, the card's error and what was sent.
    void invitesValidation_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("cardError"); // "-": none
        QTest::addColumn<QString>("sent");      // empty: nothing sent
        const QString fix = u"Some rows need fixing"_s;
        // The expected body is compared byte for byte with what was sent, not through compact(),
        // so its keys stand in the order the card writes them: email, role, moduleIds.
        QTest::newRow("blanks around an address are dropped")
            << QStringList{u"  sam@harbour.test  "_s} << QStringList{u"- (hidden)"_s} << u"-"_s
            << uR"({"invites":[{"email":"sam@harbour.test","role":"EDITOR","moduleIds":[]}]})"_s;
        QTest::newRow("@ without a dot") << QStringList{u"a@b"_s} << QStringList{u"Looks malformed"_s} << fix
                                         << QString();
        QTest::newRow("a dot without @") << QStringList{u"a.b"_s} << QStringList{u"Looks malformed"_s} << fix
                                         << QString();
        // The blanks are trimmed before the check, so the row counts as empty and gets the message
        // for a missing address, not the one for a malformed address.
        QTest::newRow("blanks only") << QStringList{u"   "_s} << QStringList{u"Email is required"_s} << fix
                                     << QString();
        // Sending is all or nothing: the good row shows no error of its own, yet it is not sent
        // while another row is faulty.
        QTest::newRow("one bad row of two sends nothing")
            << QStringList{u"good@harbour.test"_s, u"bad"_s} << QStringList{u"- (hidden)"_s, u"Looks malformed"_s}
            << fix << QString();
        // Kept as it is: the same address twice passes.
        QTest::newRow("duplicates pass") << QStringList{u"a@b.c"_s, u"a@b.c"_s}
                                         << QStringList{u"- (hidden)"_s, u"- (hidden)"_s} << u"-"_s
                                         << uR"({"invites":[{"email":"a@b.c","role":"EDITOR","moduleIds":[]},)"
                                            uR"({"email":"a@b.c","role":"EDITOR","moduleIds":[]}]})"_s;
    }
    void invitesValidation()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, errors);
        QFETCH(QString, cardError);
        QFETCH(QString, sent);
        m_backend.on(u"POST"_s, kInvites, FakeResponse::json(QJsonObject()));
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        fillRows(card, rows);
        press(card.sendButton());
        QCOMPARE(rowErrors(card), errors);
        QCOMPARE(card.cardError().value_or(u"-"_s), cardError);
        QCOMPARE(card.cardErrorLabel()->isVisible(), cardError != u"-"_s);
        if (sent.isEmpty()) {
            QVERIFY(!card.isSaving());
            QVERIFY(card.sendButton()->isEnabled());
            drainEvents();
            QCOMPARE(m_backend.requestsTo(u"POST"_s, kInvites).size(), 0);
            // Fixing every row and sending again clears every error.
            for (InviteRow *row : card.rows()) {
                retype(row->emailField(), u"fixed"_s + QString::number(card.rows().indexOf(row)) + u"@harbour.test"_s);
            }
            press(card.sendButton());
            // Compared straight after the press, without waiting for the reply: the errors are
            // cleared when the rows pass the check, not when the save succeeds.
            QCOMPARE(rowErrors(card).join(u','), QStringList(card.rows().size(), u"- (hidden)"_s).join(u','));
            QVERIFY(!card.cardError());
            QTRY_COMPARE(host->done.size(), 1);
            return;
        }
        QTRY_COMPARE(host->done.size(), 1);
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"POST"_s, kInvites).first().body), sent);
    }

    // The role chip's menu: the three roles in order, the row's own marked; Admin goes as "ADMIN".
    void invitesRoleMenu()
    {
        m_backend.on(u"POST"_s, kInvites, FakeResponse::json(QJsonObject()));
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        fillRows(card, {u"ops@harbour.test"_s});
        press(card.rows().first()->roleChip());
        OverlayHost *overlay = OverlayHost::of(host->window.get());
        QList<ElegantPopupMenuRow *> items;
        // The macro evaluates the expression again on each try, so the list is refreshed until the
        // menu has opened and holds three rows. As long as there is no overlay entry the list is
        // left as it is, empty.
        QTRY_VERIFY((items = overlay && overlay->topEntry() ? overlay->topEntry()->findChildren<ElegantPopupMenuRow *>()
                                                            : items)
                        .size() == 3);
        QStringList labels;
        ElegantPopupMenuRow *admin = nullptr;
        for (ElegantPopupMenuRow *item : items) {
            labels << item->item().label + (item->item().selected ? u"*"_s : QString());
            if (item->item().label == u"Admin"_s)
                admin = item;
        }
        // If "Admin" were missing, this comparison would end the test, so the pointer found in the
        // loop is not null when it is clicked below.
        QCOMPARE(labels, (QStringList{u"Admin"_s, u"Editor*"_s, u"Viewer"_s}));
        QTest::mouseClick(admin, Qt::LeftButton);
        QTRY_COMPARE(card.rows().first()->role(), TeamInviteRole::admin);
        QCOMPARE(card.rows().first()->roleChip()->text(), u"Admin"_s);
        QCOMPARE(accessible(card.rows().first()->roleChip())->text(QAccessible::Name), u"Role: Admin"_s);
        press(card.sendButton());
        QTRY_COMPARE(host->done.size(), 1);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kInvites)
                     .first()
                     .jsonObject()
                     .value(u"invites"_s)[0]
                     .toObject()
                     .value(u"role"_s),
                 QJsonValue(u"ADMIN"_s));
    }

    // Skip sends an empty list whatever the rows hold; while it is in flight no press does anything,
    // and after success the card stays saving.
    void invitesSkipAndPressesInFlight()
    {
        FakeResponse slow =
            FakeResponse::json(QJsonObject{{u"teamInvites"_s, QJsonObject{{u"invites"_s, QJsonArray()}}}});
        slow.delayMs = 300;
        m_backend.on(u"POST"_s, kInvites, slow);
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        // "half typed" would not pass as an address. Skip must go through all the same, since it
        // neither checks nor sends the rows.
        fillRows(card, {u"half typed"_s, u"b@harbour.test"_s});
        press(card.skipButton());
        QVERIFY(card.isSaving());
        QCOMPARE(card.sendButton()->text(), u"Saving…"_s);
        QVERIFY(!card.sendButton()->isEnabled() && !card.skipButton()->isEnabled());
        // Four ways to interfere while the skip is in flight: adding, removing, clicking and
        // pressing Return on the send button. The card must still have 2 rows and the backend must
        // have seen 1 request.
        press(card.addButton());
        press(card.rows().first()->removeButton());
        QTest::mouseClick(card.sendButton(), Qt::LeftButton);
        QTest::keyClick(card.sendButton(), Qt::Key_Return);
        QCOMPARE(card.rows().size(), 2);
        QTRY_COMPARE(host->done.size(), 1);
        QCOMPARE(host->done.first().savedCount, 0);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, kInvites).size(), 1);
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"POST"_s, kInvites).first().body), uR"({"invites":[]})"_s);
        QVERIFY(rowErrors(card).join(u',') == u"- (hidden),- (hidden)"_s);
        // Staying in the saving state after success keeps the buttons inert while the page moves
        // on, so a late press cannot send another list.
        QVERIFY(card.isSaving());
    }

    // A failed send or skip keeps every row and shows the card's message; the reply's own words
    // (a failed dispatch's address and reason) are never shown.
    void invitesFailures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply"); // empty: no body
        QTest::addColumn<QString>("message");  // empty: success
        const QString save = u"Couldn't save invites — try again."_s;
        // Status 200 alone is not enough. A "dispatch" that is not an object, or a "sent" that is
        // not a number, makes the reply unreadable and is shown as a failed save.
        QTest::newRow("dispatch not a map") << u"send"_s << 200 << QByteArray(R"({"dispatch":"queued"})") << save;
        QTest::newRow("sent not a number") << u"send"_s << 200 << QByteArray(R"({"dispatch":{"sent":"1"}})") << save;
        QTest::newRow("server error") << u"send"_s << 500 << QByteArray(R"({"message":"down"})") << save;
        QTest::newRow("skip fails") << u"skip"_s << 500 << QByteArray("{}") << u"Couldn't skip — try again."_s;
        // The invites were saved and only their delivery failed, so this counts as success and the
        // details travel in the result. The list of failures holds an object and the number 7; the
        // number is dropped, which leaves 1 failure.
        QTest::newRow("a failed dispatch is not shown")
            << u"send"_s << 200
            << QByteArray(R"({"teamInvites":{"invites":[{}]},"dispatch":{"sent":0,"failed":1,)"
                          R"("failures":[{"email":"ops@harbour.test","reason":"Mailbox unavailable"},7]}})")
            << QString();
    }
    void invitesFailures()
    {
        QFETCH(QString, button);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        m_backend.on(u"POST"_s, kInvites,
                     reply.isEmpty() ? FakeResponse::empty(status)
                                     : FakeResponse::text(status, reply, "application/json"));
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        fillRows(card, {u"ops@harbour.test"_s, u"till@harbour.test"_s});
        // The two buttons have different classes, and the conditional operator needs one type for
        // both branches. Casting one to the common base lets the other convert to it.
        press(button == u"send"_s ? static_cast<QAbstractButton *>(card.sendButton()) : card.skipButton());
        if (message.isEmpty()) {
            QTRY_COMPARE(host->done.size(), 1);
            QCOMPARE(host->done.first().failed, std::optional<int>(1));
            QCOMPARE(host->done.first().failures.size(), 1);
            QCOMPARE(host->done.first().failures.first().reason, std::optional<QString>(u"Mailbox unavailable"_s));
            QVERIFY(!readTexts(host->window.get()).contains(u"Mailbox unavailable"_s));
            return;
        }
        QTRY_COMPARE(card.cardError(), std::optional<QString>(message));
        QVERIFY(card.cardErrorLabel()->isVisible());
        QVERIFY(!card.isSaving());
        QCOMPARE(card.sendButton()->text(), u"Send invites"_s);
        QVERIFY(card.sendButton()->isEnabled());
        QCOMPARE(card.rows().size(), 2);
        QCOMPARE(card.rows().at(1)->emailField()->text(), u"till@harbour.test"_s);
        QVERIFY(host->done.isEmpty());
    }

    // Any 2xx saved what it was sent for, a body the card cannot read too: nothing is sent twice.
    // The rows, the first answer, an address added after it, then the addresses of each send and
    // whether the first answer already handed on. Presses while a send is in flight do nothing.
    void invitesSentOnce_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply"); // empty: no body
        QTest::addColumn<QString>("added");    // empty: none
        QTest::addColumn<QStringList>("sends");
        QTest::addColumn<bool>("doneAtOnce");
        const QStringList two{u"ops@harbour.test"_s, u"till@harbour.test"_s};
        const QString both = u"ops@harbour.test,till@harbour.test"_s;
        QTest::newRow("no body is a save") << two << 200 << QByteArray() << QString() << QStringList{both} << true;
        QTest::newRow("{} is a save") << two << 201 << QByteArray("{}") << QString() << QStringList{both} << true;
        // Trace: the first send carries both addresses and is answered 200 with an unreadable
        // body, so the error is shown but both count as saved. After the third row is added, the
        // next send carries only the new address.
        QTest::newRow("unreadable 2xx, then a row added: only the new row goes")
            << two << 200 << QByteArray(R"({"dispatch":"queued"})") << u"new@harbour.test"_s
            << QStringList{both, u"new@harbour.test"_s} << false;
        // The second press finds nothing left to send, so the card hands on without a request and
        // the backend has seen just one. The address also keeps its capitals, as it was typed.
        QTest::newRow("unreadable 2xx, retried as it is: nothing goes again")
            << QStringList{u"Ops@Harbour.test"_s} << 200 << QByteArray(R"({"dispatch":"queued"})") << QString()
            << QStringList{u"Ops@Harbour.test"_s} << false;
        QTest::newRow("a server error saved nothing: the retry sends every row")
            << two << 500 << QByteArray(R"({"message":"down"})") << QString() << QStringList{both, both} << false;
    }
    void invitesSentOnce()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, added);
        QFETCH(QStringList, sends);
        QFETCH(bool, doneAtOnce);
        // The route refers to this counter and to the fetched values by reference, so it must not
        // be called after the slot returns; init() drops it before the next run.
        int answered = 0;
        m_backend.on(u"POST"_s, kInvites, [&](const FakeRequest &) {
            FakeResponse first =
                reply.isEmpty() ? FakeResponse::empty(status) : FakeResponse::text(status, reply, "application/json");
            // The first request gets the reply under test and later ones a plain success. Both are
            // delayed by 100 ms, so that the repeated presses fall into the time a send is in
            // flight.
            return (answered++ == 0 ? first : FakeResponse::json(QJsonObject())).withDelay(100);
        });
        auto host = invitesCard();
        TeamInvitesCard &card = *host->card;
        fillRows(card, rows);
        // Three clicks with no draining between them, the quickest repeat a person could manage;
        // only one request may come of it.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(card.sendButton(), Qt::LeftButton);
        drainEvents();
        if (!doneAtOnce) {
            QTRY_COMPARE(card.cardError(), std::optional<QString>(TeamInvitesCard::saveFailedText()));
            QVERIFY(host->done.isEmpty());
            if (!added.isEmpty()) {
                press(card.addButton());
                QLineEdit *field = card.rows().last()->emailField();
                field->setFocus();
                QTest::keyClicks(field, added);
            }
            press(card.sendButton());
            press(card.sendButton());
        }
        QTRY_COMPARE(host->done.size(), 1);
        QVERIFY(!card.cardError());
        QVERIFY(card.isSaving());
        drainEvents();
        // Each request becomes one string of its addresses joined by commas, so the comparison
        // covers the number of sends, their order and what each carried.
        QStringList sent;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, kInvites)) {
            QStringList emails;
            for (const QJsonValue &invite : r.jsonObject().value(u"invites"_s).toArray())
                emails << invite.toObject().value(u"email"_s).toString();
            sent << emails.join(u',');
        }
        QCOMPARE(sent, sends);
    }

    // The page: any success reply, {} too, returns to the walker; no back button.
    void invitesPageReturnsToWalker()
    {
        m_backend.on(u"POST"_s, kInvites, FakeResponse::json(QJsonObject()));
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 4}, {u"total"_s, 9}}}}));
        TeamInvitesPage page;
        page.resize(900, 900);
        page.show();
        drainEvents();
        QVERIFY(childWithText<QLabel>(&page, u"Who else should be in on this?"_s));
        QVERIFY(!childWithText(&page, u"Back"_s));
        press(page.card()->skipButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
    }

    // ---- goal proposal card ----

    void goalEdges_data()
    {
        QTest::addColumn<bool>("withTree");
        QTest::addColumn<QString>("name"); // "-": left as it is
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("button");
        // The outcome is written as five parts joined by "|". The marker "-" for an untouched
        // field is needed because an empty string is an input of its own here: it clears the
        // field.
        QTest::addColumn<QString>("expected"); // name|target|description|accepted|treeId
        const QString keep = u"-"_s;
        QTest::newRow("skip commits the goal, not accepted")
            << true << keep << keep << keep << u"Skip for now"_s
            << u"Sell 600 plates|600|In the launch week|false|tree-7"_s;
        QTest::newRow("letters keep the target") << true << keep << u"abc"_s << keep << u"Save this goal"_s
                                                 << u"Sell 600 plates|600|In the launch week|true|tree-7"_s;
        QTest::newRow("an empty target keeps it") << true << keep << u""_s << keep << u"Save this goal"_s
                                                  << u"Sell 600 plates|600|In the launch week|true|tree-7"_s;
        QTest::newRow("12.5 is sent as a number") << true << keep << u" 12.5 "_s << keep << u"Save this goal"_s
                                                  << u"Sell 600 plates|12.5|In the launch week|true|tree-7"_s;
        QTest::newRow("a blank description keeps it") << true << keep << keep << u"   "_s << u"Save this goal"_s
                                                      << u"Sell 600 plates|600|In the launch week|true|tree-7"_s;
        QTest::newRow("a new description is trimmed") << true << u"  Sell 700  "_s << keep << u" By Sunday "_s
                                                      << u"Save this goal"_s << u"Sell 700|600|By Sunday|true|tree-7"_s;
        // A cleared name is taken at its word and committed empty, unlike a cleared target or a
        // blank description, which keep the proposal's value.
        QTest::newRow("a cleared name commits empty")
            << true << u""_s << keep << keep << u"Save this goal"_s << u"|600|In the launch week|true|tree-7"_s;
        QTest::newRow("no tree id sends no key") << false << keep << keep << keep << u"Save this goal"_s
                                                 << u"Sell 600 plates|600|In the launch week|true|<none>"_s;
    }
    void goalEdges()
    {
        QFETCH(bool, withTree);
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, description);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        QList<QJsonObject> commits;
        substeps::GoalProposalCard card(
            {u"goals"_s, u"proposal"_s, SubstepAnswerType::goalProposal, parse(goalConfig(withTree))},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(560, 900);
        card.show();
        drainEvents();
        GoalProposalView *view = card.view();
        QCOMPARE(view->nameField()->text(), u"Sell 600 plates"_s);
        QCOMPARE(view->targetValueField()->text(), u"600.0"_s);
        QVERIFY(childWithText<QLabel>(&card, u"Wholesale too?"_s));
        if (name != u"-"_s)
            retype(view->nameField()->lineEdit(), name);
        if (target != u"-"_s)
            retype(view->targetValueField()->lineEdit(), target);
        // Name and target are typed before this step because choosing the other target kind
        // replaces the view, and the old pointer must not be used afterwards. The typed name has
        // to survive the exchange: "Sell 700" is entered in the old view and committed from the
        // new one, together with the untouched target 600.
        if (description != u"-"_s) {
            // The description is typed under a qualitative target; the value typed stays.
            press(view->targetKindChips().at(1));
            QTRY_VERIFY(card.view() != view);
            view = card.view();
            QVERIFY(!view->targetValueField());
            retype(view->targetDescriptionField()->textEdit(), description);
        }
        press(button == u"Skip for now"_s ? static_cast<QAbstractButton *>(view->skipButton()) : view->saveButton());
        press(view->saveButton()); // answered once
        QCOMPARE(commits.size(), 1);
        const QJsonObject out = commits.first();
        const QJsonObject goal = out.value(u"goalSpec"_s).toObject();
        // QString::number drops a trailing zero fraction, so the value shown as 600.0 reads "600"
        // here and 12.5 reads "12.5". The tree id is tested with contains() first, so a key that
        // is absent is told apart from one that is empty.
        const QString got =
            QStringList{goal.value(u"name"_s).toString(), QString::number(goal.value(u"targetValue"_s).toDouble()),
                        goal.value(u"targetDescription"_s).toString(),
                        out.value(u"accepted"_s).toBool() ? u"true"_s : u"false"_s,
                        out.contains(u"treeId"_s) ? out.value(u"treeId"_s).toString() : u"<none>"_s}
                .join(u'|');
        QCOMPARE(got, expected);
        QCOMPARE(goal.value(u"metricName"_s).toString(), u"Plates sold"_s);
        QCOMPARE(goal.value(u"targetKind"_s).toString(), description == u"-"_s ? u"numeric"_s : u"qualitative"_s);
    }

    // What the card shows of a proposal: its blocks only when there is something to show.
    void goalViewBlocks_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // An empty configuration still gives a usable form: a dash stands for the missing metric,
        // the direction falls back to "higher is better", and the three optional blocks are left
        // out.
        QTest::newRow("no proposal") << u"{}"_s << QStringList{u"Goal name"_s,        u"Metric"_s, u"\u2014"_s,
                                                               u"higher is better"_s, u"Target"_s, u"Horizon"_s}
                                     << QStringList{u"We heard you say"_s, u"I'd like to clarify"_s,
                                                    u"Before this can track itself"_s};
        // Each list holds something incomplete. The "skipped" strings are not objects and are
        // passed over, a numeric "field" does not hide its question, and a source without an
        // intent still gets its line, which then ends after the colon and blank.
        QTest::newRow("every block")
            << uR"({"proposal":{"metricName":"Reviews","metricUnit":"stars","metricDirection":"lower_is_better"},)"
               uR"("reasoning":"You said so.","ambiguities":[{"field":3,"question":"Which city?"},"skipped"],)"
               uR"("prerequisites":{"subjects_to_create":[{"kind":"Competitor","name":"Quay Bakes"},"skipped"],)"
               uR"("source_adapters_to_discover":[{"stream_id":"s1"},{"intent":"Local reviews"}]}})"_s
            << QStringList{u"We heard you say"_s,
                           u"You said so."_s,
                           u"Reviews"_s,
                           u"stars"_s,
                           u"lower is better"_s,
                           u"I'd like to clarify"_s,
                           u"Which city?"_s,
                           u"Before this can track itself"_s,
                           u"Add competitor \"Quay Bakes\""_s,
                           u"Connect a source for: "_s,
                           u"Connect a source for: Local reviews"_s}
            << QStringList{u"higher is better"_s};
    }
    void goalViewBlocks()
    {
        QFETCH(QString, config);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        substeps::GoalProposalCard card({u"goals"_s, u"proposal"_s, SubstepAnswerType::goalProposal, parse(config)},
                                        {});
        card.resize(560, 1100);
        card.show();
        drainEvents();
        QStringList texts;
        // Only visible texts count, gathered from plain labels and tone chips. The later look-ups
        // match whole strings, so "Target" is not satisfied by a longer text that merely contains
        // the word.
        for (const QLabel *label : card.findChildren<QLabel *>()) {
            if (label->isVisible())
                texts << label->text();
        }
        for (const ElegantToneChip *chip : card.findChildren<ElegantToneChip *>()) {
            if (chip->isVisible())
                texts << chip->label();
        }
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text));
        for (const QString &text : absent)
            QVERIFY2(!texts.contains(text), qPrintable(text));
        GoalProposalView *view = card.view();
        QVERIFY(view->targetValueField());
        QVERIFY(!view->targetDescriptionField());
        QStringList chosen;
        for (KitButton *chip : view->targetKindChips() + view->horizonChips()) {
            if (chip->isChecked())
                chosen << chip->text();
        }
        // Neither configuration names a target kind or a horizon, so both rows must come up with
        // the same choices: a numeric target, hence the value field and no description field, and
        // an ongoing horizon.
        QCOMPARE(chosen, (QStringList{u"Numeric"_s, u"Ongoing"_s}));
    }

    // 168 shows as 168.0; a cleared field keeps 168; a horizon chip changes only the horizon.
    void goalTargetValueAndHorizon()
    {
        QList<QJsonObject> commits;
        substeps::GoalProposalCard card(
            {u"goals"_s, u"proposal"_s, SubstepAnswerType::goalProposal,
             parse(uR"({"proposal":{"name":"Bake more","targetValue":168,"horizonKind":"window"}})"_s)},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(560, 1000);
        card.show();
        drainEvents();
        QCOMPARE(card.view()->targetValueField()->text(), u"168.0"_s);
        retype(card.view()->targetValueField()->lineEdit(), QString());
        // Choosing a horizon replaces the view. The old pointer is kept only to notice the
        // exchange; everything after it asks the card for the current view.
        GoalProposalView *before = card.view();
        press(card.view()->horizonChips().at(2));
        QTRY_VERIFY(card.view() != before);
        // The cleared field must stay empty in the new view instead of being refilled with 168.0,
        // even though 168 is still the value that gets committed.
        QCOMPARE(card.view()->targetValueField()->text(), QString());
        press(card.view()->saveButton());
        QCOMPARE(commits.size(), 1);
        const QJsonObject goal = commits.first().value(u"goalSpec"_s).toObject();
        QCOMPARE(goal.value(u"targetValue"_s).toDouble(), 168.0);
        QCOMPARE(goal.value(u"horizonKind"_s).toString(), u"lifespan_of_anchor"_s);
        QCOMPARE(goal.value(u"targetKind"_s).toString(), u"numeric"_s);
        QVERIFY(!commits.first().contains(u"treeId"_s));
    }

    // ---- strategy proposal card ----

    void strategySkipOnly_data()
    {
        QTest::addColumn<QString>("config");
        QTest::newRow("no key") << u"{}"_s;
        QTest::newRow("not a list") << uR"({"strategyProposals":{"strategyId":"st-1"}})"_s;
        QTest::newRow("no objects in the list") << uR"({"strategyProposals":["st-1",2]})"_s;
    }
    void strategySkipOnly()
    {
        QFETCH(QString, config);
        QList<QJsonObject> commits;
        substeps::StrategyProposalSubstepCard card(
            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, parse(config)},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(560, 600);
        card.show();
        drainEvents();
        // Without a usable draft no renderer is built and the ordinary skip button is hidden, so
        // the button of the skip-only state is the one way forward and commits the same answer as
        // a skip.
        QVERIFY(!card.renderer());
        QVERIFY(card.skipOnlyState() && card.skipOnlyState()->isVisible());
        QVERIFY(!card.skipButton()->isVisible());
        QVERIFY(childWithText<QLabel>(&card, u"No plan ready yet"_s));
        press(card.skipOnlyContinue());
        QCOMPARE(commits, (QList<QJsonObject>{parse(uR"({"acceptedStrategyIds":[],"skipped":true})"_s)}));
    }

    // Lock in activates the first draft and only then commits its id; an activation without a
    // strategy, or a failed one, shows the message and commits nothing until the next press.
    void strategyLockIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstReply");
        // A 200 whose data is null does not prove that the plan was started, so it must be treated
        // like a server error.
        QTest::newRow("no strategy in the reply") << 200 << uR"({"data":null})"_s;
        QTest::newRow("server error") << 500 << uR"({"message":"down"})"_s;
        QTest::newRow("works at once") << 200 << uR"({"data":{"id":"st/1","name":"Morning feed"}})"_s;
    }
    void strategyLockIn()
    {
        QFETCH(int, status);
        QFETCH(QString, firstReply);
        const QString activate = u"/strategies/*"_s;
        FakeResponse first = FakeResponse::json(status, parse(firstReply));
        // The delay leaves time for the second press to land while the activation is running.
        first.delayMs = 100;
        m_backend.on(u"POST"_s, activate, first);
        QList<QJsonObject> commits;
        substeps::StrategyProposalSubstepCard card(
            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, parse(kTwoProposals)},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(640, 900);
        card.show();
        drainEvents();
        QCOMPARE(card.proposals().size(), 2);
        StrategyRatificationPrimitive *plan = ratification(card);
        QVERIFY(plan);
        // Both drafts are parsed but only the first is presented, so its name is found on the card
        // and the second's is not.
        QVERIFY(!readTexts(&card).filter(u"Morning feed"_s).isEmpty());
        QVERIFY(readTexts(&card).filter(u"Market stall"_s).isEmpty());
        press(plan->lockInButton());
        press(plan->lockInButton()); // a second press while it activates
        const QJsonObject accepted = parse(uR"({"acceptedStrategyIds":["st/1"],"skipped":false})"_s);
        // A reply that carries an id marks the row that works at once, and the test ends in this
        // branch. Two presses must have led to one activation and one commit.
        if (firstReply.contains(u"\"id\""_s)) {
            QTRY_COMPARE(commits.size(), 1);
            QCOMPARE(commits.first(), accepted);
            QCOMPARE(activations(), 1);
            QVERIFY(!card.errorMessage());
            return;
        }
        QTRY_COMPARE(card.errorMessage().value_or(QString()), u"Couldn't start this plan. Give it another try?"_s);
        QVERIFY(card.errorCard()->isVisible());
        // Under the plan: "Skip for now" at the start, then the message.
        drainEvents();
        QVERIFY(card.errorCard()->geometry().top() > card.skipButton()->geometry().bottom());
        QVERIFY(card.skipButton()->geometry().left() < card.width() / 2);
        QCOMPARE(activations(), 1);
        QVERIFY(commits.isEmpty());
        // The next press clears the message and, once activated, commits the first draft only.
        FakeResponse works = FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"st/1"_s}}}});
        works.delayMs = 100;
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, activate, works);
        press(plan->lockInButton());
        // Checked before the delayed reply can arrive, so this shows that the press itself clears
        // the message, not the success that follows.
        QVERIFY(!card.errorMessage());
        QVERIFY(!card.errorCard()->isVisible());
        QTRY_COMPARE(commits.size(), 1);
        QCOMPARE(commits.first(), accepted);
    }

    void strategyTweak_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("location"); // empty: the chat failure text
        QTest::newRow("opens the chat, the id as one segment")
            << 200 << uR"({"data":{"conversationId":"cv/9"}})"_s << u"/conversation/cv%2F9"_s;
        QTest::newRow("a number id") << 200 << uR"({"data":{"conversationId":42}})"_s << u"/conversation/42"_s;
        QTest::newRow("an empty id opens nothing") << 200 << uR"({"data":{}})"_s << QString();
        // Percent-encoding leaves dots as they are, so ".." would act as a step up in the path
        // instead of naming a conversation; the card has to treat it as a failure.
        QTest::newRow("a dot id opens nothing") << 200 << uR"({"data":{"conversationId":".."}})"_s << QString();
        QTest::newRow("server error") << 500 << uR"({})"_s << QString();
    }
    void strategyTweak()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, location);
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, FakeResponse::json(status, parse(reply)));
        QList<QJsonObject> commits;
        substeps::StrategyProposalSubstepCard card(
            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, parse(kTwoProposals)},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(640, 900);
        card.show();
        drainEvents();
        press(ratification(card)->tweakButton());
        QTRY_VERIFY(!card.isBusy());
        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(sent.size(), 1);
        // compact() sorts the keys, hence "context" first. The session refers to the first draft
        // and its goal, with the id unencoded because it travels in the body and not in the path.
        QCOMPARE(
            compact(sent.first().jsonObject()),
            uR"({"context":{"existingStrategyId":"st/1","goalId":"g1"},"kind":"strategy","originHint":"restrategize"})"_s);
        QVERIFY(commits.isEmpty());
        if (!location.isEmpty()) {
            QCOMPARE(m_ui.locations, QStringList{location});
            QVERIFY(!card.errorMessage());
            return;
        }
        // In the failing rows nothing may be opened, and the draft stays on the card, so the
        // person can tweak again or accept it.
        QVERIFY(m_ui.locations.isEmpty());
        QCOMPARE(card.errorMessage().value_or(QString()),
                 u"Couldn't open the chat. Try again or accept the draft as-is?"_s);
        // The message goes as soon as the person tweaks again.
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"cv-2"_s}}}});
        slow.delayMs = 100;
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, slow);
        press(ratification(card)->tweakButton());
        QVERIFY(!card.errorMessage());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/conversation/cv-2"_s});
    }

    // A draft without a goal opens the session on the strategy alone; a second quick press
    // while the first opens it starts nothing more.
    void strategyTweakWithoutGoal()
    {
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"cv-7"_s}}}});
        slow.delayMs = 150;
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, slow);
        // The goal is present but empty, which has to count as no goal: the "goalId" key is left
        // out of the context instead of being sent as "".
        substeps::StrategyProposalSubstepCard card(
            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal,
             parse(uR"({"strategyProposals":[{"strategyId":"st-9","goalId":"","name":"Quiet Tuesdays"}]})"_s)},
            [](const SubstepResult &) {});
        card.resize(640, 900);
        card.show();
        drainEvents();
        press(ratification(card)->tweakButton());
        press(ratification(card)->tweakButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/conversation/cv-7"_s});
        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(compact(sent.first().jsonObject().value(u"context"_s).toObject()),
                 uR"({"existingStrategyId":"st-9"})"_s);
    }

    void strategySkipWithDrafts()
    {
        QList<QJsonObject> commits;
        substeps::StrategyProposalSubstepCard card(
            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, parse(kTwoProposals)},
            [&commits](const SubstepResult &r) { commits << r.editedOutputs; });
        card.resize(640, 900);
        card.show();
        drainEvents();
        QVERIFY(card.skipButton()->isVisible());
        press(card.skipButton());
        // The answer equals that of the skip-only state, so drafts on offer leave no trace in it,
        // and none of them is activated.
        QCOMPARE(commits, (QList<QJsonObject>{parse(uR"({"acceptedStrategyIds":[],"skipped":true})"_s)}));
        QCOMPARE(activations(), 0);
    }

    // ---- setup sessions ----

    void setupSessions_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        // Compared with the raw bytes of the request, so the order matters: kind, originHint, then
        // context, which is left out when it is empty. The hint named fresh in the code is "new"
        // on the wire.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("empty context sends kind and hint only")
            << u"{}"_s << 200 << uR"({"data":{"conversationId":"cv-1"}})"_s
            << uR"({"kind":"goal","originHint":"new"})"_s << u"cv-1"_s;
        QTest::newRow("a number id") << uR"({"goalId":"g1"})"_s << 200 << uR"({"data":{"conversationId":42}})"_s
                                     << uR"({"kind":"goal","originHint":"new","context":{"goalId":"g1"}})"_s << u"42"_s;
        // A reply with data but no id is not an error for the service: it returns an empty
        // conversation id and leaves the decision to the caller. Only a reply without any data is
        // reported as empty.
        QTest::newRow("no id") << u"{}"_s << 200 << uR"({"data":{}})"_s << uR"({"kind":"goal","originHint":"new"})"_s
                               << QString();
        QTest::newRow("no data") << u"{}"_s << 200 << uR"({"ok":true})"_s << uR"({"kind":"goal","originHint":"new"})"_s
                                 << u"SetupSessionException(200): Empty response from setup session open"_s;
        QTest::newRow("server error") << u"{}"_s << 500 << u"{}"_s << uR"({"kind":"goal","originHint":"new"})"_s
                                      << u"SetupSessionException(null): Couldn't open setup session — try again?"_s;
        // An id of the wrong type ends in the same general message as a server error, with no
        // status, whereas the empty response above keeps its 200.
        QTest::newRow("an id that is a map")
            << u"{}"_s << 200 << uR"({"data":{"conversationId":{"id":1}}})"_s
            << uR"({"kind":"goal","originHint":"new"})"_s
            << u"SetupSessionException(null): Couldn't open setup session — try again?"_s;
    }
    void setupSessions()
    {
        QFETCH(QString, context);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, body);
        QFETCH(QString, outcome);
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, FakeResponse::json(status, parse(reply)));
        SetupSessionService service;
        // The lambda is a coroutine that reaches its captures through the closure, so the closure
        // needs a name and must live until await() returns; one created and called on the spot
        // would be gone after the first suspension.
        const auto open = [&]() -> QCoro::Task<QString> {
            try {
                auto task = service.openSession(parse(context), SetupKind::goal, SetupOriginHint::fresh);
                // The await belongs inside the try block, because an exception thrown in the
                // service's coroutine surfaces here and not where the task was created. Its text
                // becomes the outcome, so one string covers both success and failure.
                const SetupSessionHandle handle = co_await std::move(task);
                co_return handle.conversationId;
            } catch (const SetupSessionException &e) {
                co_return e.toString();
            }
        };
        QCOMPARE(await(open()), outcome);
        const QList<FakeRequest> sent = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body), body);
    }

    // ---- choice card ----

    void choiceCardPressAndDrag()
    {
        int taps = 0;
        ChoiceCard card(u"For a business"_s, u"A shop, a farm or a restaurant."_s, Glyph::sparkles,
                        QColor(0x3D, 0x4A, 0x94), ChoiceCardLayout::horizontal, [&taps] { ++taps; });
        card.resize(520, 160);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(card.chevron() && card.chevron()->isVisible());
        QCOMPARE(accessible(&card)->text(QAccessible::Name), u"For a business"_s);
        // Pressed, dragged off and released elsewhere: nothing runs and the press ends.
        QTest::mousePress(&card, Qt::LeftButton, {}, card.rect().center());
        QVERIFY(card.isPressedState());
        // Built by hand to describe a drag: the event's own button is none, the held buttons
        // include the left one, and the point lies 40 pixels beyond both edges.
        QMouseEvent move(QEvent::MouseMove, QPointF(card.width() + 40, card.height() + 40),
                         card.mapToGlobal(QPointF(card.width() + 40, card.height() + 40)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(&card, &move);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&card, &leave);
        QVERIFY(card.isPressedState()); // the hover ended; the press waits for its release
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(card.width() + 40, card.height() + 40));
        QVERIFY(!card.isPressedState());
        QCOMPARE(taps, 0);
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.rect().center());
        QCOMPARE(taps, 1);
        QAccessibleInterface *a = accessible(&card);
        // Triggers the card the way assistive technology would, through its first named action.
        // The count is waited for because the tap need not have run by the time doAction returns.
        a->actionInterface()->doAction(a->actionInterface()->actionNames().first());
        QTRY_COMPARE(taps, 2);
    }

    void choiceCardVerticalHasNoChevron()
    {
        ChoiceCard card(u"Just me"_s, u"My own audience."_s, Glyph::sparkles, QColor(0x3D, 0x4A, 0x94),
                        ChoiceCardLayout::vertical, {});
        card.resize(300, 260);
        card.show();
        drainEvents();
        QVERIFY(!card.chevron());
        // The title has to begin lower than one space20 step from the top, which leaves room above
        // it in the upright layout.
        QVERIFY(card.titleLabel()->geometry().top() > AppTheme::space20);
    }
};

// Provides main() with an application object and runs the slots. The generated moc file is
// included after it because a class with Q_OBJECT declared in a source file needs its meta-object
// code compiled in that same file.
QTEST_MAIN(SubstepProposalsTest)
#include "tst_substep_proposals.moc"
