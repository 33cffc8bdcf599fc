/*
 * Runs the onboarding record clients against a fake backend and compares each outcome, flattened
 * to one line of text, with an expected line. Most tests are tables: the data slot fills shared
 * columns, and the test slot gives serveAndRun a lambda that turns the row's call name into one
 * client call, after which checkRequest compares the single request sent. The backend, its request
 * list and the stored tokens are shared state, which init resets before each row so that rows
 * don't depend on each other. The devbackend tests install stateful routes instead, so there the
 * order of calls decides the answers.
 */
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/json_record_error.h"
#include "models/state_error.h"
#include "onboarding_plan_routes.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "services/logging/log_redactor.h"
#include "services/records/onboarding_brand_kit_ack_api.h"
#include "services/records/onboarding_connection_plan_api.h"
#include "services/records/onboarding_plan_sheet_api.h"
#include "services/records/onboarding_review_plan_api.h"
#include "services/records/onboarding_row_patch_api.h"
#include "services/records/onboarding_rules_plan_api.h"
#include "services/records/onboarding_strategize_api.h"
#include "services/records/onboarding_team_invites_api.h"
#include "services/records/onboarding_watch_plan_api.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// What a call ended with, as one line: the result shown by the caller's summary, or the
// failure's kind and text.
QString failureLine(const std::exception_ptr &failure)
{
    // Rethrowing is how the concrete type comes back out of the exception pointer. C++ takes the
    // first handler that matches, so the order is part of the logic: std::exception has to stay
    // last, and the cron failure stands first so that no broader handler takes it before its
    // message is appended.
    try {
        std::rethrow_exception(failure);
    } catch (const ReviewPlanInvalidCronException &e) {
        // Here toString() gives the name alone, so the message is joined on: the name and "Five
        // fields" become "!ReviewPlanInvalidCronException: Five fields".
        return u"!"_s + e.toString() + u": "_s + e.message();
    } catch (const OnboardingPlanException &e) {
        // For these the text form is already whole, message included where there is one, so
        // nothing is added. "!PlanSheetAlreadyApprovedException" is one that has no message.
        return u"!"_s + e.toString();
    } catch (const OnboardingPlanError &e) {
        // The "error" mark keeps a plain plan error apart from the named plan exceptions, whose
        // lines begin with their class name.
        return u"!error: "_s + e.message();
    } catch (const StateError &e) {
        // Two kinds of failure end here in the tables: a reply whose shape a strategize call can't
        // use, and a call refused before anything is sent, such as one with an empty id.
        return u"!state: "_s + e.message();
    } catch (const JsonRecordError &) {
        // The message is left out on purpose of the comparison: the tables pin that a field of the
        // wrong type fails the call, not how the failure is worded.
        return u"!record"_s;
    } catch (const DioException &e) {
        // The status is optional, so a transport failure without a reply would show as "!http 0"
        // instead of throwing again inside this handler.
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &e) {
        return u"!other: "_s + QString::fromUtf8(e.what());
    }
}

// T has to be named at the call, as in run<ActivateResult>(...). The callers pass lambdas, and a
// compiler can't deduce T through the conversion of a lambda to std::function.
template <typename T>
QString run(QCoro::Task<T> task, std::function<QString(const T &)> show)
{
    // A QCoro task can be moved but not copied, so it is handed on with std::move. What comes back
    // is finished text, so a lambda that captures a caller's locals by reference is done with them
    // by then.
    return runToLine<T>(std::move(task), std::move(show), &failureLine);
}

// Calls without a result have nothing to summarise. Success reads as "done", the text the skip,
// commit and update rows expect, and a failure reads as in the other overload.
QString run(QCoro::Task<void> task) { return runToLine(std::move(task), &failureLine); }

QString flag(bool b) { return b ? u"1"_s : u"0"_s; }
// The dash keeps an absent value apart from one that is present but empty. In the watch commit's
// "/-" the first part is an empty committedAt and the second an activatedAt that isn't there.
QString opt(const std::optional<QString> &text) { return text.value_or(u"-"_s); }

// Writes the status, then each section as key[rows], then the failure kinds, the number of
// automatic entries and the time zone. A row is candidate id, label, default cadence, cadence
// options and goal ids, so "c1//360//" is row c1 with an empty label, a default of 360, no options
// and no goals.
QString showWatchPlan(const WatchPlanResponse &p)
{
    QStringList parts{p.status};
    for (const WatchPlanSection &s : p.sections) {
        QStringList rows;
        for (const WatchTableRow &r : s.rows) {
            QStringList cadences;
            // Only the option's value is shown. A label can therefore change or go missing without
            // changing the expected line.
            for (const CadenceOption &c : r.cadenceOptions)
                cadences << QString::number(c.value);
            rows << opt(r.candidateId) + u'/' + r.label + u'/' + QString::number(r.defaultCadenceMinutes) + u'/' +
                        cadences.join(u',') + u'/' + r.forGoalIds.join(u',');
        }
        parts << s.key + u'[' + rows.join(u';') + u']';
    }
    QStringList failures;
    for (const WatchPlanFailure &f : p.failures)
        failures << f.kind;
    // Automatic entries are counted, not listed, so this line proves how many survived the read
    // but says nothing of their contents.
    parts << u"failures="_s + failures.join(u',') << u"auto="_s + QString::number(p.automatic.size())
          << u"tz="_s + opt(p.timezone);
    return parts.join(u' ');
}

// A sheet reads as id/template/content-plan flag/approved flag, then its rows and its questions in
// brackets. For example "s1/generic/0/0[ladder:p0][budget]" is an unapproved generic sheet with
// one ladder row and one budget question.
QString showSheets(const PlanSheetsResponse &r)
{
    QStringList parts{u"generating="_s + flag(r.generating), u"degraded="_s + flag(r.degraded)};
    for (const PlanSheet &s : r.sheets) {
        QStringList rows;
        // After the row type comes "p" when params were read or "-" when not, then whether the
        // value may be edited. "choice:-1" thus means no params but an editable value, not minus
        // one.
        for (const PlanSheetRow &row : s.rows)
            rows << row.type + u':' + (row.params ? u"p"_s : u"-"_s) + flag(row.valueEditable());
        QStringList questions;
        for (const PlanSheetQuestion &q : s.questions)
            questions << q.kind;
        parts << s.sheetId + u'/' + s.templateName + u'/' + flag(s.isContentPlan()) + u'/' + flag(s.approved) + u'[' +
                     rows.join(u',') + u"]["_s + questions.join(u',') + u']';
    }
    return parts.join(u' ');
}

// Flag rows show key, weight, streams and selection, while skip rows show just key and selection.
// A skip row's streams and condition are left out, so a change to those doesn't show here.
QString showRules(const RulesPlanData &d)
{
    QStringList parts{u"floor="_s + d.floorLabels.join(u',')};
    for (const RulesPlanFlagRow &f : d.flag)
        parts << u"flag:"_s + f.key + u'/' + f.matters + u'/' + f.streams.join(u',') + u'/' + flag(f.selected);
    for (const RulesPlanSkipRow &s : d.skip)
        parts << u"skip:"_s + s.key + u'/' + flag(s.selected);
    parts << u"judge="_s + d.judgeText << u"committed="_s + opt(d.committedAt) << u"degraded="_s + flag(d.degraded);
    return parts.join(u' ');
}

// Rows come first as goal/lane/cron, then the moments in a fixed order. The weekly part is
// day/enabled/goal count and the monthly part enabled/goal count, so "weekly=Monday/1/2" means on,
// for two goals.
QString showReview(const ReviewPlanResponse &p)
{
    QStringList parts;
    for (const ReviewPlanRow &r : p.rows)
        parts << r.goalId + u'/' + r.lane + u'/' + r.cron;
    // A reference into p is enough, because the summary is built before p can go away.
    const ReviewMoments &m = p.moments;
    parts << u"morning="_s + flag(m.morningNote)
          << u"weekly="_s + m.weeklyReview.day + u'/' + flag(m.weeklyReview.enabled) + u'/' +
                 QString::number(m.weeklyReview.goalCount)
          << u"monthly="_s + flag(m.monthly.enabled) + u'/' + QString::number(m.monthly.goalCount)
          << u"drafts="_s + m.contentDraftDays.join(u',') << u"instant="_s + flag(m.instantAlerts)
          << u"blockers="_s + p.blockers.join(u',') << u"activated="_s + flag(p.activated);
    return parts.join(u' ');
}

// The four digits at the end of a goal are vigilance, ratified, skipped and resolved, in that
// order. "1101" is a ratified vigilance goal and "0011" a skipped one: both ratified and skipped
// goals show as resolved.
QString showGoals(const QList<StrategizeGoalEntry> &goals)
{
    QStringList parts;
    for (const StrategizeGoalEntry &g : goals)
        parts << g.goalId + u'/' + g.sessionStatus + u'/' + opt(g.conversationId) + u'/' + flag(g.isVigilance()) +
                     flag(g.isRatified()) + flag(g.isSkipped()) + flag(g.isResolved());
    return u"goals["_s + parts.join(u';') + u']';
}

// QJsonObject holds its keys sorted, so this text follows the alphabet and not the order the
// server used. Expected lines have to be written the same way.
QString compact(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The columns every client table shares: what the server answers, the request line and body it
// must have received, and how the call ended.
void replyColumns()
{
    // The << operands of a row fill these columns by position and must have exactly the declared
    // types, which is why the rows use _s texts and QByteArray values. Reading is by name, through
    // QFETCH.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply"); // empty: no body
    QTest::addColumn<QString>("request");  // method and target as sent
    QTest::addColumn<QByteArray>("body");  // as sent, byte for byte; empty: none
    QTest::addColumn<QString>("expected");
}

// It serves two columns: under "reply" the server answers without a body, and under "body" the
// client must have sent none. That differs from "{}", which is a body of two bytes.
const QByteArray kNoBody;

} // namespace

// QtTest calls the private slots by name: initTestCase once, init before each row, and a slot
// ending in _data to fill the table of the slot it is named after. The backend is a member so that
// it lives through the whole run.
class OnboardingPlansTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    // Handed over once at sign-in and merely cleared afterwards, so it has to live as long as the
    // test object does.
    RecordingUiHost m_host;

    // Serves the row's reply on every path and returns how the call given by `call` ended.
    QString serveAndRun(const std::function<QString(const QString &)> &calls)
    {
        // QFETCH looks values up in the row QtTest is running at the moment, so it works in a
        // helper too, provided the slot's table declares these columns.
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        // Status and reply are captured by value because the backend keeps this handler after the
        // function has returned, until init replaces it. An empty reply becomes a response without
        // a body, so a table can tell "nothing" from "{}".
        m_backend.setFallback([status, reply](const FakeRequest &) {
            return reply.isEmpty() ? FakeResponse::empty(status)
                                   : FakeResponse::text(status, reply, "application/json");
        });
        // The call must come after the fallback is set, or it would meet a backend with no answer
        // for it.
        return calls(call);
    }

    // A failed QCOMPARE returns from this helper only, not from the slot that called it. The slots
    // therefore call it as their last step, so nothing runs on after a mismatch.
    void checkRequest()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, body);
        const QList<FakeRequest> sent = m_backend.requests();
        // Exactly one request is demanded, which catches a repeated call or a stray refresh. It
        // also guards first() below, which needs a list that isn't empty.
        QCOMPARE(sent.size(), 1);
        // The target is compared in its sent form, so percent-encoding counts and isn't undone
        // first.
        QCOMPARE(sent.first().method + u' ' + QString::fromUtf8(sent.first().target), request);
        // Bodies are compared as bytes, not as parsed JSON. Key order, and whether an unset key is
        // left out or sent as null, are therefore part of what is tested.
        QCOMPARE(sent.first().body, body);
    }

private Q_SLOTS:
    // If this fails, QtTest skips the test slots, so none of them runs without a backend and a
    // signed-in session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    // Runs before each row, not just before each slot. Skipping any part would leak state: old
    // routes would answer, and old requests would break the count of one in checkRequest.
    void init()
    {
        m_backend.clearRoutes();
        // An empty function takes out the last row's reply, so a test that sets no fallback can't
        // be answered by a leftover one.
        m_backend.setFallback({});
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        // Some tests change the stored tokens, so they are written afresh. With an hour left the
        // access token isn't expired, and no refresh gets mixed in with the requests being
        // counted.
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- connection plan ----

    void connectionPlan_data()
    {
        replyColumns();
        // The expected text for a read is connected/needed/optional counts, then one entry per row
        // as provider and display name run together, a bar, and the goal ids.
        const QString get = u"GET /onboarding/connection-plan"_s;
        QTest::newRow("one needed row") << u"get"_s << 200
                                        << QByteArray(R"({"data":{"buckets":{"needed":[{"provider":"meta"}]}}})") << get
                                        << kNoBody << u"0/1/0 meta|"_s;
        // A container of the wrong type, here and in the next two rows, counts as absent: the
        // result is an empty plan, not a failure.
        QTest::newRow("buckets not a map")
            << u"get"_s << 200 << QByteArray(R"({"data":{"buckets":"none"}})") << get << kNoBody << u"0/0/0 "_s;
        QTest::newRow("data a list: empty plan")
            << u"get"_s << 200 << QByteArray(R"({"data":[]})") << get << kNoBody << u"0/0/0 "_s;
        QTest::newRow("bare list: empty plan")
            << u"get"_s << 200 << QByteArray(R"([1,2])") << get << kNoBody << u"0/0/0 "_s;
        // Only a real boolean switches this on. The rules plan differs, since the same text under
        // its "degraded" key fails the read.
        QTest::newRow("degraded as text is false")
            << u"get"_s << 200 << QByteArray(R"({"data":{"degraded":"true"}})") << get << kNoBody << u"0/0/0 "_s;
        // A number under derivedAt is tolerated, unlike one under displayName further down, and
        // the needed row still comes through.
        QTest::newRow("derived-at a number reads as empty")
            << u"get"_s << 200 << QByteArray(R"({"data":{"derivedAt":5,"buckets":{"needed":[{"provider":"meta"}]}}})")
            << get << kNoBody << u"0/1/0 meta|"_s;
        // Inside a list the wrong types are dropped one by one: "g1" stays and 7 goes. The row
        // itself has no provider and is kept all the same, which is why its entry starts at the
        // bar.
        QTest::newRow("goal ids keep texts")
            << u"get"_s << 200 << QByteArray(R"({"data":{"buckets":{"connected":[{"forGoalIds":["g1",7]}]}}})") << get
            << kNoBody << u"1/0/0 |g1"_s;
        // A field of the row itself is read strictly, so one bad display name fails the whole call
        // and not just its row.
        QTest::newRow("display name a number fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"displayName":5}]}}})") << get << kNoBody
            << u"!record"_s;
        QTest::newRow("goal ids not a list fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"forGoalIds":"g1"}]}}})") << get
            << kNoBody << u"!record"_s;
        // Having two optional rows is what switches on the extra check in the test slot. "x" has
        // text under connectVia and must end up with none, while "y" has a map and must keep it.
        QTest::newRow("connect-via a text is none, maturity read")
            << u"get"_s << 200
            << QByteArray(R"({"data":{"buckets":{"optional":[{"provider":"x","connectVia":"oauth","maturity":"beta"},)"
                          R"({"provider":"y","connectVia":{"provider":"google"}}]}}})")
            << get << kNoBody << u"0/0/2 x|;y|"_s;
        // The reply's own message "x" doesn't appear: for this status the client gives a fixed
        // text.
        QTest::newRow("409: no goals") << u"get"_s << 409 << QByteArray(R"({"message":"x"})") << get << kNoBody
                                       << u"!ConnectionPlanNoGoalsException: no committed goals"_s;
        QTest::newRow("500 passed on") << u"get"_s << 500 << QByteArray("{}") << get << kNoBody << u"!http 500"_s;
        const QString ack = u"POST /onboarding/connection-plan/ack"_s;
        // An acknowledgement with nothing in it still posts an empty object, not a request without
        // a body.
        QTest::newRow("empty ack posts {}")
            << u"ack-empty"_s << 200 << QByteArray(R"({"data":{"ackedAt":"2026-05-01T08:00:00Z"}})") << ack
            << QByteArray("{}") << u"2026-05-01T08:00:00Z"_s;
        // The expected bytes put skippedProviders before choices, against the alphabet. The reply
        // has no "data", which leaves ackedAt empty without failing the call.
        QTest::newRow("ack keys in order")
            << u"ack-full"_s << 200 << QByteArray(R"({"ok":true})") << ack
            << QByteArray(R"({"skippedProviders":["meta"],"choices":{"billing":"none"}})") << QString();
        const QString assisted = u"POST /onboarding/assisted-connect"_s;
        // This reply is read at the top level and not under "data". The two rows after it show
        // that neither a text nor a wrapped true counts as a yes.
        QTest::newRow("requested true") << u"assisted"_s << 200 << QByteArray(R"({"requested":true})") << assisted
                                        << QByteArray(R"({"category":"erp"})") << u"1"_s;
        QTest::newRow("requested yes is false") << u"assisted"_s << 200 << QByteArray(R"({"requested":"yes"})")
                                                << assisted << QByteArray(R"({"category":"erp"})") << u"0"_s;
        QTest::newRow("requested under data is false")
            << u"assisted"_s << 200 << QByteArray(R"({"data":{"requested":true}})") << assisted
            << QByteArray(R"({"category":"erp"})") << u"0"_s;
    }
    // The row's call name picks one of three calls: the read, the assisted request, or the
    // acknowledgement, which is empty unless the name is "ack-full".
    void connectionPlan()
    {
        OnboardingConnectionPlanApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"get"_s)
                return run<ConnectionPlanResponse>(api.getConnectionPlan(), [](const ConnectionPlanResponse &p) {
                    QStringList first;
                    // Going through pointers avoids copying the three lists. The order connected,
                    // needed, optional fixes the order of the entries in the summary.
                    for (const auto *bucket : {&p.connected, &p.needed, &p.optional}) {
                        for (const ConnectionPlanRow &r : *bucket)
                            first << r.provider + r.displayName + u'|' + r.forGoalIds.join(u',');
                    }
                    // Just one table row yields two optional entries, so the other rows pass this
                    // by. A mismatch returns a text that no row expects, and the comparison in the
                    // slot then fails.
                    if (p.optional.size() == 2) {
                        // The row with a text under "connectVia" has none; its maturity is kept.
                        if (p.optional.at(0).connectVia || p.optional.at(0).maturity != u"beta"_s ||
                            !p.optional.at(1).connectVia || p.optional.at(1).connectVia->provider != u"google"_s ||
                            p.optional.at(1).maturity)
                            return u"connect-via or maturity wrong"_s;
                    }
                    return QString::number(p.connected.size()) + u'/' + QString::number(p.needed.size()) + u'/' +
                           QString::number(p.optional.size()) + u' ' + first.join(u';') +
                           (p.degraded ? u" degraded"_s : QString());
                });
            if (call == u"assisted"_s)
                return run<bool>(api.requestAssisted(u"erp"_s), [](const bool &b) { return flag(b); });
            // Left as built, this is the empty acknowledgement that must be sent as "{}".
            ConnectionPlanAck ack;
            if (call == u"ack-full"_s) {
                ack.skippedProviders = {u"meta"_s};
                ack.choices.insert(u"billing"_s, u"none"_s);
            }
            return run<ConnectionPlanAckResult>(api.ackConnectionPlan(ack),
                                                [](const ConnectionPlanAckResult &r) { return r.ackedAt; });
        });
        // A mismatch ends the row here, so the request is checked only once the result is right.
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- team invites ----

    void teamInvites_data()
    {
        replyColumns();
        const QString post = u"POST /onboarding/team-invites"_s;
        // The role enum values go out as upper-case words, admin as "ADMIN". An empty list of
        // modules is still written and not left out.
        const QByteArray two(R"({"invites":[{"email":"sam@harbour.test","role":"ADMIN","moduleIds":[]},)"
                             R"({"email":"ops@harbour.test","role":"VIEWER","moduleIds":[]}]})");
        // The saved count is the number of entries in the reply's invites, here 2, whatever is in
        // them. Of the three failures the text "x" is dropped, while the empty map stays and shows
        // as "-/-".
        QTest::newRow("rows in order, the reply read")
            << u"two"_s << 200
            << QByteArray(R"({"teamInvites":{"invites":[{},{}]},"dispatch":{"sent":1,"failed":1,)"
                          R"("failures":[{"email":"ops@harbour.test","reason":"Mailbox unavailable"},"x",{}]}})")
            << post << two << u"saved=2 sent=1 failed=1 failures=ops@harbour.test/Mailbox unavailable;-/-"_s;
        // Counts the server didn't give stay absent and show as dashes. Only the saved count falls
        // back to 0.
        QTest::newRow("{} takes the defaults")
            << u"none"_s << 200 << QByteArray("{}") << post << QByteArray(R"({"invites":[]})")
            << u"saved=0 sent=- failed=- failures="_s;
        QTest::newRow("no body is a save") << u"none"_s << 200 << kNoBody << post << QByteArray(R"({"invites":[]})")
                                           << u"saved=0 sent=- failed=- failures="_s;
        // A list in place of the reply fails, although no body at all is accepted one row up:
        // absent is fine, the wrong type isn't.
        QTest::newRow("a list body") << u"none"_s << 200 << QByteArray("[]") << post << QByteArray(R"({"invites":[]})")
                                     << u"!record"_s;
        // The same rule holds at each level in this and the next two rows: the dispatch map, the
        // invites list and the failed count may be missing but not mistyped.
        QTest::newRow("dispatch not a map") << u"none"_s << 200 << QByteArray(R"({"dispatch":[]})") << post
                                            << QByteArray(R"({"invites":[]})") << u"!record"_s;
        QTest::newRow("saved invites not a list") << u"none"_s << 200 << QByteArray(R"({"teamInvites":{"invites":3}})")
                                                  << post << QByteArray(R"({"invites":[]})") << u"!record"_s;
        QTest::newRow("failed as text") << u"none"_s << 200 << QByteArray(R"({"dispatch":{"failed":"1"}})") << post
                                        << QByteArray(R"({"invites":[]})") << u"!record"_s;
        QTest::newRow("500 passed on") << u"none"_s << 500 << QByteArray("{}") << post
                                       << QByteArray(R"({"invites":[]})") << u"!http 500"_s;
    }
    void teamInvites()
    {
        OnboardingTeamInvitesApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            // Stays empty for the "none" rows, which post "invites":[] and not an empty object.
            QList<TeamInvite> invites;
            if (call == u"two"_s)
                invites = {{u"sam@harbour.test"_s, TeamInviteRole::admin, {}},
                           {u"ops@harbour.test"_s, TeamInviteRole::viewer, {}}};
            return run<TeamInvitesSaveResult>(api.save(invites), [](const TeamInvitesSaveResult &r) {
                // Shows a missing count as a dash, so that a count of 0 from the server would
                // still look different.
                const auto num = [](const std::optional<int> &n) { return n ? QString::number(*n) : u"-"_s; };
                QStringList failures;
                // Either part of a failure may be missing, so each gets a dash of its own.
                for (const TeamInviteDispatchFailure &f : r.failures)
                    failures << f.email.value_or(u"-"_s) + u'/' + f.reason.value_or(u"-"_s);
                return u"saved="_s + QString::number(r.savedCount) + u" sent="_s + num(r.sent) + u" failed="_s +
                       num(r.failed) + u" failures="_s + failures.join(u';');
            });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // Invitees' addresses never reach the log, as sent or as answered; the sign-in's address does.
    void teamInvitesStayOutOfTheLog()
    {
        // The address sits in the same kind of nesting as in the request the client sends, since
        // the redaction tested here depends on where it stands and not on the address alone.
        const QJsonObject sent{{u"invites"_s, QJsonArray{QJsonObject{{u"email"_s, u"sam@harbour.test"_s}}}}};
        const QJsonObject answered{
            {u"teamInvites"_s,
             QJsonObject{{u"invites"_s, QJsonArray{QJsonObject{{u"email"_s, u"sam@harbour.test"_s}}}}}},
            {u"dispatch"_s,
             QJsonObject{{u"sent"_s, 0},
                         {u"failures"_s, QJsonArray{QJsonObject{{u"email"_s, u"sam@harbour.test"_s}}}}}}};
        // Both directions are covered by one loop: the body as sent, and the answer, which repeats
        // the address under the saved invites and under the dispatch failures.
        for (const QJsonObject &body : {sent, answered})
            QVERIFY(!LogRedactor::valueText(body).contains(u"sam@harbour.test"_s));
        // The counter-check. A lone address outside any invite comes through unchanged, so the
        // checks above can't be passing merely because each address is masked.
        QVERIFY(LogRedactor::valueText(QJsonObject{{u"email"_s, u"a@b.c"_s}}).contains(u"a@b.c"_s));
    }

    // ---- watch plan ----

    void watchPlan_data()
    {
        replyColumns();
        const QString get = u"GET /onboarding/watch-plan"_s;
        // The status "drafting" reads as warming, and sections are then left out even if the
        // server sent some. Failures are kept, so a caller can still tell what couldn't be
        // gathered.
        QTest::newRow("warming hides sections, keeps failures")
            << u"get"_s << 200
            << QByteArray(R"({"data":{"status":"drafting","sections":[{"key":"s"}],"failures":[{"kind":"youtube"}]}})")
            << get << kNoBody << u"warming failures=youtube auto=0 tz=-"_s;
        QTest::newRow("no status: warming") << u"get"_s << 200 << QByteArray(R"({"data":{"sections":[{"key":"s"}]}})")
                                            << get << kNoBody << u"warming failures= auto=0 tz=-"_s;
        // In the first row the missing cadence becomes 360. In the second, 59.9 is cut to 59, the
        // option without a value becomes 360 and 1e12 is held at 2147483647, the largest int.
        // Texts and numbers standing where a map belongs are dropped, so one automatic entry is
        // left, and of the goal ids only "g1" stays.
        QTest::newRow("ready: defaults, truncation, clamp, goal ids")
            << u"get"_s << 200
            << QByteArray(R"({"data":{"status":"ready","timezone":"Europe/Lisbon","automatic":[{"label":"a"},3],)"
                          R"("sections":[{"key":"news","rows":[{"candidateId":"c1"},)"
                          R"({"defaultCadenceMinutes":59.9,"cadenceOptions":[{"label":"x"},{"value":1e12},"y"],)"
                          R"("forGoalIds":["g1",2,null]}]},"s"]}})")
            << get << kNoBody << u"ready news[c1//360//;-//59/360,2147483647/g1] failures= auto=1 tz=Europe/Lisbon"_s;
        QTest::newRow("timezone a number fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"status":"ready","timezone":5}})") << get << kNoBody
            << u"!record"_s;
        // Failures are checked strictly even while the plan is warming: this reply has no status,
        // and still the number under "reason" fails the read.
        QTest::newRow("failure reason a number fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"failures":[{"kind":"x","reason":1}]}})") << get << kNoBody
            << u"!record"_s;
        // Only "data" of the wrong type is forgiven, here as in the bare list below, and the plan
        // then reads as one still warming.
        QTest::newRow("data not a map: empty plan")
            << u"get"_s << 200 << QByteArray(R"({"data":"x"})") << get << kNoBody << u"warming failures= auto=0 tz=-"_s;
        QTest::newRow("bare list: empty plan")
            << u"get"_s << 200 << QByteArray(R"([])") << get << kNoBody << u"warming failures= auto=0 tz=-"_s;
        QTest::newRow("500 passed on") << u"get"_s << 500 << QByteArray("{}") << get << kNoBody << u"!http 500"_s;
        const QString commit = u"POST /onboarding/watch-plan/commit"_s;
        // The first row has the two keys that are always set, while the second adds the optional
        // ones. An unset field must be missing from the bytes, not present as null.
        const QByteArray both(R"({"rows":[{"kind":"news","identifier":"a.example/feed"},)"
                              R"({"kind":"instagram","identifier":"@studio","candidateId":"c1","label":"Studio",)"
                              R"("cadenceMinutes":60}]})");
        QTest::newRow("commit: rows in order, keys only when set")
            << u"commit"_s << 200 << QByteArray(R"({"data":{"committedAt":"t1","activatedAt":"t2"}})") << commit << both
            << u"t1/t2"_s;
        // A commit without a reply body still counts as done. The times are simply unknown:
        // committedAt is empty and activatedAt absent.
        QTest::newRow("commit: empty reply") << u"commit"_s << 200 << kNoBody << commit << both << u"/-"_s;
        // A 409 gives a fixed text and ignores the reply's message. A 400 does use the message, as
        // the next row shows, and has a stock text when there is none.
        QTest::newRow("commit 409") << u"commit"_s << 409 << QByteArray(R"({"message":"x"})") << commit << both
                                    << u"!WatchPlanConflictException: already activated"_s;
        QTest::newRow("commit 400 with message") << u"commit"_s << 400 << QByteArray(R"({"message":"Pick one"})")
                                                 << commit << both << u"!WatchPlanValidationException: Pick one"_s;
        QTest::newRow("commit 400 without body")
            << u"commit"_s << 400 << kNoBody << commit << both << u"!WatchPlanValidationException: Validation error"_s;
        QTest::newRow("commit 500 passed on") << u"commit"_s << 500 << kNoBody << commit << both << u"!http 500"_s;
    }
    void watchPlan()
    {
        OnboardingWatchPlanApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"get"_s)
                return run<WatchPlanResponse>(api.getWatchPlan(), showWatchPlan);
            // Only the two required fields are filled in. The others stay unset and must not show
            // up in the request.
            WatchPlanCommitRow plain;
            plain.kind = u"news"_s;
            plain.identifier = u"a.example/feed"_s;
            WatchPlanCommitRow full;
            full.kind = u"instagram"_s;
            full.identifier = u"@studio"_s;
            full.candidateId = u"c1"_s;
            full.label = u"Studio"_s;
            full.cadenceMinutes = 60;
            // The order in the list is the order in the request, so the plain row goes first, as
            // in the expected body.
            return run<WatchPlanCommitResult>(api.commitWatchPlan({plain, full}), [](const WatchPlanCommitResult &r) {
                return r.committedAt + u'/' + opt(r.activatedAt);
            });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- plan sheets ----

    void planSheets_data()
    {
        replyColumns();
        const QString get = u"GET /onboarding/plan-sheets"_s;
        // Defaults first: a row without a type is "text", a question without a kind is "choice", a
        // sheet without a template is "generic". Params count when they are a map, so the ladder
        // shows "p" and the choice row with a list shows "-". The text "yes" counts as approved
        // here, rows that aren't a list read as none, and the stray 7 is dropped.
        QTest::newRow("rows, params, editable keys, questions")
            << u"get"_s << 200
            << QByteArray(
                   R"({"data":{"status":"generating","degraded":true,"sheets":[)"
                   R"({"sheetId":"s1","rows":[{"key":"a"},{"type":"ladder","params":{"1":"3|email"}},)"
                   R"({"type":"choice","params":[1],"editableKeys":["value",3]}],"questions":[{},{"kind":"budget"}]},)"
                   R"({"sheetId":"s2","template":"content-plan","approved":"yes","rows":"x"},7]}})")
            << get << kNoBody
            << u"generating=1 degraded=1 s1/generic/0/0[text:-0,ladder:p0,choice:-1][choice,budget] s2/content-plan/1/0[][]"_s;
        QTest::newRow("ready is not generating") << u"get"_s << 200 << QByteArray(R"({"data":{"status":"ready"}})")
                                                 << get << kNoBody << u"generating=0 degraded=0"_s;
        QTest::newRow("title a number fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"sheets":[{"title":1}]}})") << get << kNoBody << u"!record"_s;
        // This status becomes a named exception, while the 404 below reads as an empty plan:
        // having no goals is something the caller must be told, but nothing to show is not.
        QTest::newRow("409 as a reply: no goals") << u"get"_s << 409 << QByteArray(R"({"message":"x"})") << get
                                                  << kNoBody << u"!PlanSheetsNoGoalsException: no committed goals"_s;
        QTest::newRow("404 as a reply: empty")
            << u"get"_s << 404 << QByteArray(R"({"status":"error","message":"gone"})") << get << kNoBody
            << u"generating=0 degraded=0"_s;
        // A 422 doesn't stop the read. If the body holds sheets they are used, and the missing
        // status leaves generating at 0.
        QTest::newRow("422 with data still read")
            << u"get"_s << 422 << QByteArray(R"({"data":{"sheets":[{"sheetId":"s"}]}})") << get << kNoBody
            << u"generating=0 degraded=0 s/generic/0/0[][]"_s;
        QTest::newRow("bare text: empty")
            << u"get"_s << 200 << QByteArray(R"("busy")") << get << kNoBody << u"generating=0 degraded=0"_s;
        // A server failure is passed on, so it can't be mistaken for an empty set of sheets.
        QTest::newRow("503 fails") << u"get"_s << 503 << QByteArray("{}") << get << kNoBody << u"!http 503"_s;
        const QString approve = u"POST /onboarding/plan-sheets/sheet-1/approve"_s;
        // The second row and the second question show what is sent for nearly empty records: label
        // and type or kind always appear, while value, params, options and answer are left out
        // when unset.
        const QByteArray body(
            R"({"rows":[{"key":"min","type":"threshold","label":"Min","value":{"a":2,"b":1},)"
            R"("params":{"unit":"EUR"},"editableKeys":["value"]},{"key":"n","type":"text","label":""}],)"
            R"("questions":[{"key":"q","label":"Q","kind":"choice","options":["Yes","No"],"answer":"Yes"},)"
            R"({"key":"b","label":"","kind":"budget"}]})");
        QTest::newRow("approve: rows and questions in order")
            << u"approve"_s << 200 << QByteArray(R"({"data":{"approvedAt":"t1","sheetId":"sheet-1","approved":true}})")
            << approve << body << u"t1"_s;
        // With no body there is no approval time to read, so the client fills in the current one.
        // "now" stands for any time inside the window that the test slot checks.
        QTest::newRow("approve: no data is now") << u"approve"_s << 200 << kNoBody << approve << body << u"now"_s;
        QTest::newRow("approve 409") << u"approve"_s << 409 << QByteArray(R"({"message":"locked"})") << approve << body
                                     << u"!PlanSheetAlreadyApprovedException"_s;
        QTest::newRow("approve 400 with message") << u"approve"_s << 400 << QByteArray(R"({"message":"Too low"})")
                                                  << approve << body << u"!PlanSheetValidationException: Too low"_s;
        // A body that isn't a map can't hold a message, so the stock sentence is used.
        QTest::newRow("approve 400 not a map") << u"approve"_s << 400 << QByteArray(R"("bad")") << approve << body
                                               << u"!PlanSheetValidationException: That change did not go through."_s;
    }
    void planSheets()
    {
        OnboardingPlanSheetApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"get"_s)
                return run<PlanSheetsResponse>(api.getPlanSheets(), showSheets);
            PlanSheetRow min;
            min.key = u"min"_s;
            min.type = u"threshold"_s;
            min.label = u"Min"_s;
            // Put in as b, then a, but the expected body has a before b: QJsonObject sorts its
            // keys. The order of the row's own keys is fixed by the client.
            min.value = QJsonObject{{u"b"_s, 1}, {u"a"_s, 2}};
            min.params = QJsonObject{{u"unit"_s, u"EUR"_s}};
            min.editableKeys = {u"value"_s};
            PlanSheetRow note;
            // Nothing but the key is set, so the expected "text" type and the empty label come
            // from the record's defaults.
            note.key = u"n"_s;
            // The kind isn't set here. The "choice" in the expected body is the default.
            PlanSheetQuestion choice;
            choice.key = u"q"_s;
            choice.label = u"Q"_s;
            choice.options = {u"Yes"_s, u"No"_s};
            choice.answer = u"Yes"_s;
            PlanSheetQuestion budget;
            budget.key = u"b"_s;
            budget.kind = u"budget"_s;
            // Taken before the call starts. The second of slack on either side covers fractions of
            // a second lost when the time is turned into text.
            const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
            return run<PlanSheetApproveResult>(
                api.approvePlanSheet(u"sheet-1"_s, {min, note}, {choice, budget}),
                [before](const PlanSheetApproveResult &r) {
                    // A reply such as "t1" isn't a date, so it fails to parse and is returned as
                    // it stands. Only a valid time inside the window turns into "now", which lets
                    // one summary serve both kinds of row.
                    const QDateTime at = QDateTime::fromString(r.approvedAt, Qt::ISODateWithMs);
                    return at.isValid() && at >= before && at <= QDateTime::currentDateTime().addSecs(1) ? u"now"_s
                                                                                                         : r.approvedAt;
                });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // A 401 on the read goes to the shared client, which refreshes the token and sends it again,
    // instead of reading as an empty plan.
    void planSheetsRefreshOnUnauthorised()
    {
        // These replace the tokens that init stored. The old one has an hour left, so it isn't
        // refreshed for its age and goes out as it is: the 401 alone has to set off the refresh.
        storeTokens(u"old-token"_s, u"old-refresh"_s, anHourFromNow());
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(QJsonObject{{u"access_token"_s, u"new-token"_s},
                                                    {u"refresh_token"_s, u"new-refresh"_s},
                                                    {u"expires_in"_s, 3600}}));
        // The answer depends on the header, so sending the same token again would just meet
        // another 401. The sheet comes back only if the retry carries the token from the refresh
        // reply.
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, [](const FakeRequest &r) {
            if (r.header(u"Authorization"_s) == u"Bearer new-token"_s)
                return FakeResponse::json(QJsonObject{
                    {u"data"_s, QJsonObject{{u"sheets"_s, QJsonArray{QJsonObject{{u"sheetId"_s, u"s1"_s}}}}}}});
            return FakeResponse::json(401, QJsonObject{{u"message"_s, u"Token expired"_s}});
        });
        OnboardingPlanSheetApi api;
        QCOMPARE(run<PlanSheetsResponse>(api.getPlanSheets(), showSheets),
                 u"generating=0 degraded=0 s1/generic/0/0[][]"_s);
        // One refresh and two reads prove the path: the first read is refused, the token is
        // renewed once, and the second read succeeds. The result line alone couldn't show that.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/plan-sheets"_s).size(), 2);
    }

    // ---- rules plan ----

    void rulesPlan_data()
    {
        replyColumns();
        const QString get = u"GET /onboarding/rules-plan"_s;
        // f1 gets the defaults, weight "routine" and selected, and keeps two of its three streams
        // since 2 isn't a text. f2 shows that given values win over the defaults. The skip row is
        // selected by default too.
        QTest::newRow("defaults and kept rows")
            << u"get"_s << 200
            << QByteArray(R"({"data":{"floorLabels":["Spam",1],"flag":["x",{"key":"f1","streams":["all",2,"news"]},)"
                          R"({"key":"f2","matters":"critical","selected":false}],"skip":[{"key":"s1"}],)"
                          R"("judge":{"text":"Keep orders"},"committedAt":"t0"}})")
            << get << kNoBody
            << u"floor=Spam flag:f1/routine/all,news/1 flag:f2/critical//0 skip:s1/1 judge=Keep orders committed=t0 degraded=0"_s;
        // Only a map with a text inside is read as the judge. A bare text is ignored and doesn't
        // fail.
        QTest::newRow("judge as text: empty") << u"get"_s << 200 << QByteArray(R"({"data":{"judge":"Keep orders"}})")
                                              << get << kNoBody << u"floor= judge= committed=- degraded=0"_s;
        QTest::newRow("degraded as text fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"degraded":"true"}})") << get << kNoBody << u"!record"_s;
        // Unlike the connection and review plans, this client needs the "data" wrapper. Without it
        // the caller gets an error and not an empty plan that looks real.
        QTest::newRow("no data: fails, not an empty plan")
            << u"get"_s << 200 << QByteArray(R"({"flag":[]})") << get << kNoBody
            << u"!error: Unexpected response from rules-plan."_s;
        QTest::newRow("409 with message") << u"get"_s << 409 << QByteArray(R"({"message":"Pick goals"})") << get
                                          << kNoBody << u"!RulesPlanNoGoalsException: Pick goals"_s;
        // The message comes from the reply, so without one the line ends right after the colon and
        // the space.
        QTest::newRow("409 without body")
            << u"get"_s << 409 << kNoBody << get << kNoBody << u"!RulesPlanNoGoalsException: "_s;
        QTest::newRow("500 passed on") << u"get"_s << 500 << kNoBody << get << kNoBody << u"!http 500"_s;
        const QString commit = u"POST /onboarding/rules-plan/commit"_s;
        // Rows that aren't selected are sent as well, with "selected":false, so the server sees
        // the whole set and not just the chosen part. The judge text is wrapped in a map of its
        // own.
        const QByteArray body(R"({"flag":[{"key":"f1","condition":"A cafe asks","matters":"routine","streams":["all"],)"
                              R"("action":"Draft","selected":false}],"skip":[{"key":"s1","condition":"Giveaways",)"
                              R"("streams":[],"selected":true}],"judge":{"text":"Keep orders"}})");
        QTest::newRow("commit: every row, keys in order")
            << u"commit"_s << 200
            << QByteArray(R"({"data":{"committedAt":"t1","decisionIds":["d"],"flagMinted":1,"judgeMinted":true}})")
            << commit << body << u"t1"_s;
        // The summary doesn't show the minted count, but a mistyped one still fails the commit.
        QTest::newRow("commit: minted count as text fails")
            << u"commit"_s << 200 << QByteArray(R"({"data":{"flagMinted":"1"}})") << commit << body << u"!record"_s;
        QTest::newRow("commit: no data fails") << u"commit"_s << 200 << QByteArray(R"({"ok":true})") << commit << body
                                               << u"!error: Unexpected response from rules-plan commit."_s;
        QTest::newRow("commit 409") << u"commit"_s << 409 << kNoBody << commit << body
                                    << u"!RulesPlanConflictException: already committed"_s;
        // A message that isn't a text counts as missing, so 3 leads to the stock sentence and not
        // to a record failure.
        QTest::newRow("commit 400 without message") << u"commit"_s << 400 << QByteArray(R"({"message":3})") << commit
                                                    << body << u"!RulesPlanValidationException: Validation error"_s;
    }
    void rulesPlan()
    {
        OnboardingRulesPlanApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"get"_s)
                return run<RulesPlanData>(api.getRulesPlan(), showRules);
            // The weight is left alone, so "routine" in the expected body comes from the record's
            // default.
            RulesPlanFlagRow f;
            f.key = u"f1"_s;
            f.condition = u"A cafe asks"_s;
            f.streams = {u"all"_s};
            f.action = u"Draft"_s;
            f.selected = false;
            // Selection and streams keep their defaults and must still be written, as true and an
            // empty list.
            RulesPlanSkipRow s;
            s.key = u"s1"_s;
            s.condition = u"Giveaways"_s;
            // The arguments go flag, judge, skip, but the body has flag, skip, judge. The order of
            // the call doesn't decide the order of the bytes.
            return run<CommitRulesPlanResult>(api.commitRulesPlan({f}, u"Keep orders"_s, {s}),
                                              [](const CommitRulesPlanResult &r) { return r.committedAt; });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- review plan ----

    void reviewPlan_data()
    {
        replyColumns();
        const QString get = u"GET /onboarding/review-plan"_s;
        // A row with nothing but a goal id gets the lane "WATCH" and the cron "0 8 * * 1". With no
        // moments at all everything is off except instant alerts.
        QTest::newRow("no moments: instant alerts on")
            << u"get"_s << 200 << QByteArray(R"({"data":{"rows":[{"goalId":"g1"},3]}})") << get << kNoBody
            << u"g1/WATCH/0 8 * * 1 morning=0 weekly=Monday/0/0 monthly=0/0 drafts= instant=1 blockers= activated=0"_s;
        // As soon as a moments map is present, instant alerts follow it too: the key is missing,
        // so they turn off, the opposite of the row above. "monthly" as text reads as off, and
        // "activated" as text doesn't count as true.
        QTest::newRow("moments map: what it lacks is off")
            << u"get"_s << 200
            << QByteArray(
                   R"({"data":{"moments":{"morningNote":true,"weeklyReview":{"enabled":true,"goalCount":2},)"
                   R"("monthly":"x","contentDrafts":{"days":["Mon",1]}},"blockers":["b",2],"activated":"true"}})")
            << get << kNoBody
            << u"morning=1 weekly=Monday/1/2 monthly=0/0 drafts=Mon instant=0 blockers=b activated=0"_s;
        // The plan may stand at the top level instead of under "data" and is read by the same
        // rules.
        QTest::newRow("unwrapped plan reads the same")
            << u"get"_s << 200 << QByteArray(R"({"rows":[{"goalId":"g1","lane":"ACT","cron":"0 9 1 * *"}]})") << get
            << kNoBody
            << u"g1/ACT/0 9 1 * * morning=0 weekly=Monday/0/0 monthly=0/0 drafts= instant=1 blockers= activated=0"_s;
        // A goal count has to be whole, so 2.5 fails. The watch plan treats a fraction in its
        // cadence differently and cuts it off.
        QTest::newRow("goal count a fraction fails")
            << u"get"_s << 200 << QByteArray(R"({"data":{"moments":{"weeklyReview":{"goalCount":2.5}}}})") << get
            << kNoBody << u"!record"_s;
        QTest::newRow("bare list: empty plan")
            << u"get"_s << 200 << QByteArray(R"([1])") << get << kNoBody
            << u"morning=0 weekly=Monday/0/0 monthly=0/0 drafts= instant=1 blockers= activated=0"_s;
        const QString activate = u"POST /onboarding/activate"_s;
        // Success without a body counts as activated, since the status says so. An explicit false,
        // as in the third row of this group, is kept.
        QTest::newRow("activate: empty reply counts as activated")
            << u"activate"_s << 200 << kNoBody << activate << kNoBody << u"1/"_s;
        QTest::newRow("activate: data read")
            << u"activate"_s << 200 << QByteArray(R"({"data":{"activated":true,"activatedAt":"t1"}})") << activate
            << kNoBody << u"1/t1"_s;
        QTest::newRow("activate: a map without data is the result")
            << u"activate"_s << 200 << QByteArray(R"({"activated":false})") << activate << kNoBody << u"0/"_s;
        QTest::newRow("activate 409") << u"activate"_s << 409 << kNoBody << activate << kNoBody
                                      << u"!ReviewPlanAlreadyActivatedException: already activated"_s;
        // The blockers are joined with "; " and the 4 is dropped. The count of blockers shown can
        // therefore be lower than the length of the list sent.
        QTest::newRow("activate 422 with blockers")
            << u"activate"_s << 422 << QByteArray(R"({"blockers":["Approve the sheet",4,"Connect Instagram"]})")
            << activate << kNoBody << u"!ReviewPlanBlockersException: Approve the sheet; Connect Instagram"_s;
        // The status alone decides the type of the failure, so the exception is raised even when
        // no blockers can be read.
        QTest::newRow("activate 422 not a map") << u"activate"_s << 422 << QByteArray(R"("no")") << activate << kNoBody
                                                << u"!ReviewPlanBlockersException: "_s;
        const QString update = u"POST /onboarding/review-plan/update"_s;
        const QByteArray body(R"({"goalId":"g1","cron":"0 8 * * *"})");
        // The reply to an update isn't used, so a list is as good as any other body.
        QTest::newRow("update") << u"update"_s << 200 << QByteArray(R"([])") << update << body << u"done"_s;
        QTest::newRow("update 400 with message") << u"update"_s << 400 << QByteArray(R"({"message":"Five fields"})")
                                                 << update << body << u"!ReviewPlanInvalidCronException: Five fields"_s;
        QTest::newRow("update 400 without message") << u"update"_s << 400 << kNoBody << update << body
                                                    << u"!ReviewPlanInvalidCronException: Invalid cron expression."_s;
        QTest::newRow("update 404") << u"update"_s << 404 << kNoBody << update << body
                                    << u"!ReviewPlanGoalNotFoundException"_s;
        QTest::newRow("update 500 passed on") << u"update"_s << 500 << kNoBody << update << body << u"!http 500"_s;
    }
    void reviewPlan()
    {
        OnboardingReviewPlanApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"get"_s)
                return run<ReviewPlanResponse>(api.getReviewPlan(), showReview);
            if (call == u"activate"_s)
                return run<ActivateResult>(
                    api.activate(), [](const ActivateResult &r) { return flag(r.activated) + u'/' + r.activatedAt; });
            // The remaining name is "update". It has no result, so this picks the overload that
            // answers "done".
            return run(api.updateReviewLine(u"g1"_s, u"0 8 * * *"_s));
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- strategize ----

    void strategize_data()
    {
        replyColumns();
        const QString state = u"GET /onboarding/strategize/state"_s;
        // The category must match in exact case: "VIGILANCE" sets the first digit and "vigilance"
        // doesn't. A missing status is "not_started". The goal without an id is kept with an empty
        // one, and the 3 is dropped.
        QTest::newRow("goals read directly")
            << u"state"_s << 200
            << QByteArray(
                   R"({"goals":[{"goalId":"g1","category":"VIGILANCE","sessionStatus":"ratified",)"
                   R"("conversationId":"c1"},3,{"goalId":"g2","category":"vigilance"},{"sessionStatus":"skipped"}]})")
            << state << kNoBody << u"goals[g1/ratified/c1/1101;g2/not_started/-/0000;/skipped/-/0011]"_s;
        // The goals are looked for at the top level alone. Wrapped in "data" they aren't found,
        // and the list is empty without a failure.
        QTest::newRow("goals under data: none")
            << u"state"_s << 200 << QByteArray(R"({"data":{"goals":[{"goalId":"g1"}]}})") << state << kNoBody
            << u"goals[]"_s;
        QTest::newRow("strategy id a number fails")
            << u"state"_s << 200 << QByteArray(R"({"goals":[{"strategyId":1}]})") << state << kNoBody << u"!record"_s;
        // A body of the wrong shape is quoted in the failure: a list as compact JSON, and a text
        // without its quotes, as the "busy" row below shows.
        QTest::newRow("state a list fails")
            << u"state"_s << 200 << QByteArray(R"([1,"a"])") << state << kNoBody
            << u"!state: Unexpected GET /onboarding/strategize/state shape: [1,\"a\"]"_s;
        const QString start = u"POST /onboarding/strategize/g1/start-session"_s;
        // A missing conversation id isn't a failure. The caller gets an empty text and has to
        // allow for that.
        QTest::newRow("start without conversation id")
            << u"start"_s << 200 << QByteArray(R"({"existing":true})") << start << kNoBody << u""_s;
        QTest::newRow("start: existing as text fails")
            << u"start"_s << 200 << QByteArray(R"({"existing":"yes"})") << start << kNoBody << u"!record"_s;
        QTest::newRow("start: not a map")
            << u"start"_s << 200 << QByteArray(R"("busy")") << start << kNoBody
            << u"!state: Unexpected POST /onboarding/strategize/g1/start-session shape: busy"_s;
        QTest::newRow("start 503 passed on") << u"start"_s << 503 << kNoBody << start << kNoBody << u"!http 503"_s;
        QTest::newRow("skip") << u"skip"_s << 200 << kNoBody << u"POST /onboarding/strategize/g1/skip"_s << kNoBody
                              << u"done"_s;
        const QString fallback = u"POST /onboarding/strategize/g1/fallback-proposal"_s;
        QTest::newRow("fallback map") << u"fallback"_s << 200 << QByteArray(R"({"name":"Quick"})") << fallback
                                      << kNoBody << u"{\"name\":\"Quick\"}"_s;
        // A proposal that isn't a map, or no body at all, becomes an empty map here, whereas a
        // start reply that isn't a map fails.
        QTest::newRow("fallback list: empty map")
            << u"fallback"_s << 200 << QByteArray(R"([1])") << fallback << kNoBody << u"{}"_s;
        QTest::newRow("fallback empty body") << u"fallback"_s << 200 << kNoBody << fallback << kNoBody << u"{}"_s;
        QTest::newRow("commit") << u"commit"_s << 200 << kNoBody << u"POST /onboarding/strategize/commit"_s << kNoBody
                                << u"done"_s;
        QTest::newRow("commit 500 passed on")
            << u"commit"_s << 500 << kNoBody << u"POST /onboarding/strategize/commit"_s << kNoBody << u"!http 500"_s;
    }
    void strategize()
    {
        OnboardingStrategizeApi api;
        // Each goal call uses the id "g1", so the expected targets in the table can be written out
        // in full. Any name not matched falls through to the commit.
        const QString got = serveAndRun([&api](const QString &call) {
            if (call == u"state"_s)
                return run<QList<StrategizeGoalEntry>>(api.getState(), showGoals);
            if (call == u"start"_s)
                return run<StartSessionResult>(api.startSession(u"g1"_s),
                                               [](const StartSessionResult &r) { return r.conversationId; });
            if (call == u"skip"_s)
                return run(api.skipGoal(u"g1"_s));
            if (call == u"fallback"_s)
                return run<QJsonObject>(api.fallbackProposal(u"g1"_s), compact);
            return run(api.commit());
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- row patch and brand kit ----

    void rowPatch_data()
    {
        replyColumns();
        const QString patch = u"POST /onboarding/patch-row"_s;
        // The instruction goes out trimmed although the test passes spaces around it. The row's
        // keys keep the order they were inserted in.
        const QByteArray watch(
            R"({"surface":"watch-row","instruction":"Every hour","row":{"candidateId":"c1","kind":"news",)"
            R"("identifier":"a.example","label":"A","cadenceMinutes":360,"selected":true}})");
        // Fields that weren't set are missing from these bytes: there is no "row" here and no
        // "rulesRowType", and the rule request below has no "sheetId".
        const QByteArray sheet(R"({"surface":"plan-sheet","instruction":"Raise it","sheetId":"s1","rowKey":"min"})");
        const QByteArray rule(
            R"({"surface":"decision-rule","instruction":"Only cafes","rowKey":"f1","rulesRowType":"flag"})");
        QTest::newRow("watch row: result")
            << u"watch"_s << 200 << QByteArray(R"({"data":{"patched":{"a":1},"previous":{"a":0},"summary":"s"}})")
            << patch << watch << u"{\"a\":1}/{\"a\":0}/s"_s;
        // A missing or mistyped part becomes an empty map, and a missing summary an empty text.
        // Only the outer levels are strict, as the next two rows show, each with its own wording.
        QTest::newRow("plan sheet: patched not a map")
            << u"sheet"_s << 200 << QByteArray(R"({"data":{"patched":"x"}})") << patch << sheet << u"{}/{}/"_s;
        QTest::newRow("decision rule: data not a map") << u"rule"_s << 200 << QByteArray(R"({"data":[]})") << patch
                                                       << rule << u"!error: Unexpected data shape from patch-row."_s;
        QTest::newRow("not a map") << u"rule"_s << 200 << QByteArray(R"("ok")") << patch << rule
                                   << u"!error: Unexpected response from patch-row."_s;
        QTest::newRow("409") << u"rule"_s << 409 << QByteArray(R"({"message":"x"})") << patch << rule
                             << u"!RowPatchConflictException: sheet already approved"_s;
        // When both levels have a message, the one under "data" wins. The row after this falls
        // back to the outer one because its "data" isn't a map.
        QTest::newRow("422 inner message")
            << u"rule"_s << 422 << QByteArray(R"({"data":{"message":"Which day?"},"message":"outer"})") << patch << rule
            << u"!RowPatchUnprocessableException: Which day?"_s;
        QTest::newRow("422 outer message") << u"rule"_s << 422 << QByteArray(R"({"data":1,"message":"outer"})") << patch
                                           << rule << u"!RowPatchUnprocessableException: outer"_s;
        // "data" is a map here, so the outer message is not consulted, even though the inner one
        // is missing. The result is the stock sentence and not "outer".
        QTest::newRow("422 data without message")
            << u"rule"_s << 422 << QByteArray(R"({"data":{},"message":"outer"})") << patch << rule
            << u"!RowPatchUnprocessableException: That change could not be applied. Try rephrasing."_s;
        QTest::newRow("422 text body")
            << u"rule"_s << 422 << QByteArray(R"("no")") << patch << rule
            << u"!RowPatchUnprocessableException: That change could not be applied. Try rephrasing."_s;
        // A refusal that has no exception of its own becomes a plain error with the server's
        // message, or with the stock sentence when there is no body.
        QTest::newRow("404 message") << u"rule"_s << 404 << QByteArray(R"({"message":"No such row"})") << patch << rule
                                     << u"!error: No such row"_s;
        QTest::newRow("400 without message")
            << u"rule"_s << 400 << kNoBody << patch << rule << u"!error: That change did not go through."_s;
        QTest::newRow("500 passed on") << u"rule"_s << 500 << kNoBody << patch << rule << u"!http 500"_s;
    }
    void rowPatch()
    {
        OnboardingRowPatchApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            RowPatchRequest request;
            if (call == u"watch"_s) {
                request.surface = u"watch-row"_s;
                request.instruction = u"  Every hour "_s;
                // OrderedJson writes keys in the order they were inserted, which the byte
                // comparison relies on. A QJsonObject would sort them and put cadenceMinutes
                // first.
                OrderedJson row = OrderedJson::object();
                row.insert(u"candidateId"_s, u"c1"_s)
                    .insert(u"kind"_s, u"news"_s)
                    .insert(u"identifier"_s, u"a.example"_s)
                    .insert(u"label"_s, u"A"_s)
                    .insert(u"cadenceMinutes"_s, 360)
                    .insert(u"selected"_s, true);
                request.row = row;
            } else if (call == u"sheet"_s) {
                request.surface = u"plan-sheet"_s;
                request.instruction = u"Raise it"_s;
                request.sheetId = u"s1"_s;
                // The row key is a JSON value and not a text, so the string has to be wrapped.
                request.rowKey = QJsonValue(u"min"_s);
            } else {
                request.surface = u"decision-rule"_s;
                request.instruction = u"Only cafes"_s;
                request.rowKey = QJsonValue(u"f1"_s);
                request.rulesRowType = u"flag"_s;
            }
            return run<RowPatchResult>(api.patchRow(request), [](const RowPatchResult &r) {
                return compact(r.patched) + u'/' + compact(r.previous) + u'/' + r.summary;
            });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    void brandKitAck_data()
    {
        replyColumns();
        const QString ack = u"POST /onboarding/brand-kit/ack"_s;
        const QByteArray ok(R"({"data":{"submittedAt":"t","skipped":true}})");
        // With neither argument given the client sends an empty object. In the reply the skipped
        // flag is read and the missing kit id shows as a dash.
        QTest::newRow("neither: {}") << u"none"_s << 200 << ok << ack << QByteArray("{}") << u"ok t/1/-"_s;
        QTest::newRow("skip") << u"skip"_s << 200 << ok << ack << QByteArray(R"({"skipped":true})") << u"ok t/1/-"_s;
        // A false that was given is still sent, so "not skipped" differs from "not said". In the
        // reply a null counts as absent, hence the dash in the middle.
        QTest::newRow("both, skipped first")
            << u"both"_s << 200 << QByteArray(R"({"data":{"brandKitId":"kit-1","skipped":null}})") << ack
            << QByteArray(R"({"skipped":false,"brandKitId":"kit-1"})") << u"ok -/-/kit-1"_s;
        QTest::newRow("no data fails") << u"none"_s << 200 << QByteArray(R"({"status":"success"})") << ack
                                       << QByteArray("{}") << u"!error: Unexpected response from brand-kit ack."_s;
        // Null is accepted for these fields, but a wrong type isn't: a number as the id or a text
        // as the flag fails the call.
        QTest::newRow("kit id a number fails") << u"none"_s << 200 << QByteArray(R"({"data":{"brandKitId":1}})") << ack
                                               << QByteArray("{}") << u"!record"_s;
        QTest::newRow("skipped a text fails") << u"none"_s << 200 << QByteArray(R"({"data":{"skipped":"yes"}})") << ack
                                              << QByteArray("{}") << u"!record"_s;
        QTest::newRow("400 message") << u"none"_s << 400 << QByteArray(R"({"message":"Save it first"})") << ack
                                     << QByteArray("{}") << u"!BrandKitAckValidationException: Save it first"_s;
        QTest::newRow("400 without body") << u"none"_s << 400 << kNoBody << ack << QByteArray("{}")
                                          << u"!BrandKitAckValidationException: That did not go through."_s;
        QTest::newRow("500 passed on") << u"none"_s << 500 << kNoBody << ack << QByteArray("{}") << u"!http 500"_s;
    }
    void brandKitAck()
    {
        OnboardingBrandKitAckApi api;
        const QString got = serveAndRun([&api](const QString &call) {
            // Both start out unset, which is not the same as an empty text or false. Only what a
            // branch below sets may appear in the request.
            std::optional<QString> kit;
            std::optional<bool> skipped;
            if (call == u"skip"_s)
                skipped = true;
            if (call == u"both"_s) {
                kit = u"kit-1"_s;
                skipped = false;
            }
            return run<BrandKitAckResult>(api.ack(kit, skipped), [](const BrandKitAckResult &r) {
                // The flag needs three outcomes, 1, 0 and a dash, so the optional is tested before
                // its value is read.
                return u"ok "_s + opt(r.submittedAt) + u'/' + (r.skipped ? flag(*r.skipped) : u"-"_s) + u'/' +
                       opt(r.brandKitId);
            });
        });
        QTEST(got, "expected");
        checkRequest();
    }

    // ---- shared ----

    void exceptionTextForms_data()
    {
        // The texts are worked out while the table is being filled, so the test slot has nothing
        // left to do but compare two strings. No backend is involved.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("connection plan") << ConnectionPlanNoGoalsException().toString()
                                         << u"ConnectionPlanNoGoalsException: no committed goals"_s;
        QTest::newRow("watch conflict") << WatchPlanConflictException().toString()
                                        << u"WatchPlanConflictException: already activated"_s;
        QTest::newRow("watch validation")
            << WatchPlanValidationException(u"m"_s).toString() << u"WatchPlanValidationException: m"_s;
        QTest::newRow("sheets no goals") << PlanSheetsNoGoalsException().toString()
                                         << u"PlanSheetsNoGoalsException: no committed goals"_s;
        // This form has no colon and no reason, unlike the conflict texts around it.
        QTest::newRow("sheet approved") << PlanSheetAlreadyApprovedException().toString()
                                        << u"PlanSheetAlreadyApprovedException"_s;
        QTest::newRow("sheet validation")
            << PlanSheetValidationException(u"m"_s).toString() << u"PlanSheetValidationException: m"_s;
        QTest::newRow("rules no goals") << RulesPlanNoGoalsException(u"m"_s).toString()
                                        << u"RulesPlanNoGoalsException: m"_s;
        QTest::newRow("rules conflict") << RulesPlanConflictException().toString()
                                        << u"RulesPlanConflictException: already committed"_s;
        QTest::newRow("rules validation")
            << RulesPlanValidationException(u"m"_s).toString() << u"RulesPlanValidationException: m"_s;
        QTest::newRow("review activated") << ReviewPlanAlreadyActivatedException().toString()
                                          << u"ReviewPlanAlreadyActivatedException: already activated"_s;
        // Two blockers pin the separator, which a list of one couldn't show.
        QTest::newRow("review blockers") << ReviewPlanBlockersException({u"a"_s, u"b"_s}).toString()
                                         << u"ReviewPlanBlockersException: a; b"_s;
        QTest::newRow("row conflict") << RowPatchConflictException().toString()
                                      << u"RowPatchConflictException: sheet already approved"_s;
        QTest::newRow("row unprocessable")
            << RowPatchUnprocessableException(u"m"_s).toString() << u"RowPatchUnprocessableException: m"_s;
        QTest::newRow("brand kit") << BrandKitAckValidationException(u"m"_s).toString()
                                   << u"BrandKitAckValidationException: m"_s;
        // what() returns a pointer that is good only while the exception lives. The temporary
        // lasts to the end of the full expression, and fromUtf8 has copied the text by then.
        QTest::newRow("what() is the text form")
            << QString::fromUtf8(ReviewPlanBlockersException({u"a"_s}).what()) << u"ReviewPlanBlockersException: a"_s;
    }
    void exceptionTextForms()
    {
        QFETCH(QString, text);
        QTEST(text, "expected");
    }

    // Ids from the server or the assistant may hold "/" or "?": each stays one encoded segment,
    // and an empty id sends nothing.
    void idsStayOneSegment_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("target"); // empty: refused, nothing sent
        // The slash becomes %2F and the question mark %3F. Left raw, the first would add a path
        // segment and the second would start a query, and the call would go to another address.
        QTest::newRow("sheet id") << u"approve"_s << u"a/b?c"_s << u"/onboarding/plan-sheets/a%2Fb%3Fc/approve"_s;
        QTest::newRow("goal id, start") << u"start"_s << u"g/1"_s << u"/onboarding/strategize/g%2F1/start-session"_s;
        // The dots may stay as they are here: with both slashes encoded, ".." is no longer a
        // segment of its own.
        QTest::newRow("goal id, skip") << u"skip"_s << u"g/../x"_s << u"/onboarding/strategize/g%2F..%2Fx/skip"_s;
        // Encoding can't help in this case, because dots aren't changed by it and the id would be
        // a whole ".." segment, which means the parent path. The call is refused instead.
        QTest::newRow("goal id, dot") << u"fallback"_s << u".."_s << QString();
        QTest::newRow("empty sheet id") << u"approve"_s << QString() << QString();
        QTest::newRow("empty goal id") << u"start"_s << QString() << QString();
    }
    void idsStayOneSegment()
    {
        QFETCH(QString, call);
        QFETCH(QString, id);
        QFETCH(QString, target);
        // One reply suits all four calls: an empty "data" map is enough for the approval, and the
        // others accept a map without the keys they look for.
        m_backend.setFallback([](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject()}});
        });
        OnboardingPlanSheetApi sheets;
        OnboardingStrategizeApi strategize;
        QString got;
        if (call == u"approve"_s)
            got = run<PlanSheetApproveResult>(sheets.approvePlanSheet(id, {}, {}),
                                              [](const PlanSheetApproveResult &) { return u"sent"_s; });
        else if (call == u"start"_s)
            got = run<StartSessionResult>(strategize.startSession(id),
                                          [](const StartSessionResult &) { return u"sent"_s; });
        else if (call == u"skip"_s)
            got = run(strategize.skipGoal(id)) == u"done"_s ? u"sent"_s : u"failed"_s;
        else
            got = run<QJsonObject>(strategize.fallbackProposal(id), [](const QJsonObject &) { return u"sent"_s; });
        // An empty target means a refusal. The failure has to be a state error, and the request
        // list must be empty, which shows that the check comes before the sending.
        if (target.isEmpty()) {
            QVERIFY2(got.startsWith(u"!state: "_s), qPrintable(got));
            QVERIFY(m_backend.requests().isEmpty());
        } else {
            QCOMPARE(got, u"sent"_s);
            QCOMPARE(m_backend.requests().size(), 1);
            // Compared without decoding. A decoded form would look right even if the id had been
            // sent raw.
            QCOMPARE(QString::fromUtf8(m_backend.requests().first().target), target);
        }
    }

    // Spaces alone are as good as no instruction, since the client trims the text. The refusal
    // comes before any request, as with an empty id.
    void blankInstructionSendsNothing()
    {
        OnboardingRowPatchApi api;
        RowPatchRequest request;
        request.surface = u"plan-sheet"_s;
        request.instruction = u"   "_s;
        QVERIFY(run<RowPatchResult>(api.patchRow(request), [](const RowPatchResult &) {
                    return u"sent"_s;
                }).startsWith(u"!state: "_s));
        QVERIFY(m_backend.requests().isEmpty());
    }

    // The devbackend's fixtures read through the clients: every read, every write, and the
    // refusals behind the switch.
    void devbackendFixturesRead()
    {
        // From here on the routes remember earlier calls: reads ripen, sheets get locked, and some
        // first attempts fail. The steps below can't be reordered or repeated without changing
        // what is expected.
        installOnboardingPlanRoutes(m_backend);
        OnboardingWatchPlanApi watch;
        // Warming on the first two reads, with the kinds it failed to gather.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(run<WatchPlanResponse>(watch.getWatchPlan(), showWatchPlan),
                     u"warming failures=twitter,calendar auto=0 tz=-"_s);
        // The lambda copies the result out, because run returns text only and later checks need
        // fields that the summary leaves out.
        WatchPlanResponse plan;
        const QString ready = run<WatchPlanResponse>(watch.getWatchPlan(), [&plan](const WatchPlanResponse &r) {
            plan = r;
            return showWatchPlan(r);
        });
        // Parts are matched and not the whole line, so the fixture's other rows may change freely.
        // "reddit-local[]" checks that a section without rows is kept, not dropped.
        QVERIFY2(ready.startsWith(u"ready news["_s) && ready.contains(u"/45/360,1440,10080/"_s) &&
                     ready.contains(u"reddit-local[]"_s) &&
                     ready.endsWith(u"failures=twitter,calendar auto=2 tz=Europe/London"_s),
                 qPrintable(ready));
        QSet<QString> kinds;
        for (const WatchPlanSection &s : std::as_const(plan.sections))
            kinds.insert(s.kind);
        // A set counts each kind once, so this is the number of different kinds and not of
        // sections.
        QCOMPARE(kinds.size(), 8);
        QCOMPARE(plan.timezoneRegionLabel, std::optional<QString>(u"UK (GMT/BST)"_s));
        WatchPlanCommitRow row;
        row.kind = u"news"_s;
        row.identifier = u"https://ceramicsreview.example/feed"_s;
        row.candidateId = u"cand-ceramics-review"_s;
        // The commit time isn't known beforehand, so the check is just that the line is not a
        // failure: failure lines start with "!".
        QVERIFY(!run<WatchPlanCommitResult>(watch.commitWatchPlan({row}), [](const WatchPlanCommitResult &r) {
                     return r.committedAt;
                 }).startsWith(u'!'));

        OnboardingPlanSheetApi sheetApi;
        PlanSheetsResponse sheets;
        // The sheets are still being written on the first two reads.
        for (int i = 0; i < 2; ++i) {
            // The call is made for the copy it leaves in sheets, which the next check looks at.
            // Each round also uses up one of the reads on which the sheets aren't ready yet.
            QVERIFY(run<PlanSheetsResponse>(sheetApi.getPlanSheets(), [&sheets](const PlanSheetsResponse &r) {
                        sheets = r;
                        return showSheets(r);
                    }) != QString());
            QVERIFY(sheets.generating && sheets.sheets.isEmpty());
        }
        const QString read = run<PlanSheetsResponse>(sheetApi.getPlanSheets(), [&sheets](const PlanSheetsResponse &r) {
            sheets = r;
            return showSheets(r);
        });
        QCOMPARE(sheets.sheets.size(), 2);
        // Collected over both sheets, so it doesn't matter which of them holds a type. All seven
        // must occur, and an eighth would fail the comparison too.
        QSet<QString> types;
        for (const PlanSheet &sheet : std::as_const(sheets.sheets)) {
            for (const PlanSheetRow &r : sheet.rows)
                types.insert(r.type);
        }
        QCOMPARE(types, (QSet<QString>{u"threshold"_s, u"ladder"_s, u"choice"_s, u"binding"_s, u"routine"_s, u"voice"_s,
                                       u"text"_s}));
        QVERIFY(sheets.sheets.first().isContentPlan());
        // A reference into the list, which stays good because sheets isn't changed again after
        // this point.
        const PlanSheet &cafes = sheets.sheets.at(1);
        // What was read is sent straight back, which also shows that the records survive the trip
        // in both directions. The same call again is then refused, since the sheet is now
        // approved.
        QVERIFY(!run<PlanSheetApproveResult>(sheetApi.approvePlanSheet(cafes.sheetId, cafes.rows, cafes.questions),
                                             [](const PlanSheetApproveResult &r) { return r.approvedAt; })
                     .startsWith(u'!'));
        QCOMPARE(run<PlanSheetApproveResult>(sheetApi.approvePlanSheet(cafes.sheetId, cafes.rows, cafes.questions),
                                             [](const PlanSheetApproveResult &r) { return r.approvedAt; }),
                 u"!PlanSheetAlreadyApprovedException"_s);

        OnboardingRulesPlanApi rulesApi;
        RulesPlanData rules;
        const QString rulesText = run<RulesPlanData>(rulesApi.getRulesPlan(), [&rules](const RulesPlanData &d) {
            rules = d;
            return showRules(d);
        });
        QVERIFY2(!rulesText.startsWith(u'!') && rules.flag.size() == 5 && rules.skip.size() == 2 &&
                     !rules.judgeText.isEmpty() && rules.degraded,
                 qPrintable(rulesText));
        // As with the sheet, the rows go back unchanged. The time in the answer varies, so only
        // success is checked.
        QVERIFY(!run<CommitRulesPlanResult>(rulesApi.commitRulesPlan(rules.flag, rules.judgeText, rules.skip),
                                            [](const CommitRulesPlanResult &r) { return r.committedAt; })
                     .startsWith(u'!'));

        OnboardingReviewPlanApi review;
        QCOMPARE(run<ReviewPlanResponse>(review.getReviewPlan(), showReview),
                 u"goal-spring-plates/ACT/0 8 * * * goal-wholesale-cafes/WATCH/0 8 * * 1 "
                 u"goal-market-stalls/WATCH/30 7 * * 1-5 morning=1 weekly=Friday/1/2 "
                 u"monthly=1/1 drafts=Monday,Thursday instant=1 blockers= activated=0"_s);
        // This and the next line differ in one field: "0 9 1 * *" has five and passes, "0 9 1 *"
        // has four and is refused with the server's own sentence.
        QCOMPARE(run(review.updateReviewLine(u"goal-wholesale-cafes"_s, u"0 9 1 * *"_s)), u"done"_s);
        QCOMPARE(run(review.updateReviewLine(u"goal-wholesale-cafes"_s, u"0 9 1 *"_s)),
                 u"!ReviewPlanInvalidCronException: A schedule has five fields."_s);
        // The cron is valid here, so the refusal can come only from the unknown goal.
        QCOMPARE(run(review.updateReviewLine(u"goal-unknown"_s, u"0 9 1 * *"_s)),
                 u"!ReviewPlanGoalNotFoundException"_s);
        // The first activation finds work left; the next one goes through.
        QCOMPARE(
            run<ActivateResult>(review.activate(), [](const ActivateResult &) { return u"ok"_s; }),
            u"!ReviewPlanBlockersException: Approve the wholesale outreach sheet; Connect your Instagram account"_s);
        // The same call as just before, now with a different answer, and nothing was fixed in
        // between: the route counts attempts and doesn't look at the sheet or the account.
        QCOMPARE(run<ActivateResult>(review.activate(), [](const ActivateResult &r) { return flag(r.activated); }),
                 u"1"_s);

        OnboardingStrategizeApi strategize;
        // The two vigilance and resolved flags are easy to misread: "0101" is ratified and so
        // resolved, and "1000" is a vigilance goal that hasn't been started.
        QCOMPARE(run<QList<StrategizeGoalEntry>>(strategize.getState(), showGoals),
                 u"goals[goal-spring-plates/ratified/conv-strategize-goal-spring-plates/0101;"
                 u"goal-market-stalls/skipped/-/0011;goal-wholesale-cafes/not_started/-/0000;"
                 u"goal-bad-reviews/not_started/-/1000]"_s);
        const auto conversation = [](const StartSessionResult &r) { return r.conversationId; };
        // The watch-out goal's strategist is away once; the cafes' first conversation is lost,
        // and the next read names a fresh one.
        QCOMPARE(run<StartSessionResult>(strategize.startSession(u"goal-bad-reviews"_s), conversation), u"!http 503"_s);
        // The first attempt just failed with a 503, which reaches the caller as it is. The client
        // doesn't retry by itself, so the second call is the test's own.
        QCOMPARE(run<StartSessionResult>(strategize.startSession(u"goal-bad-reviews"_s), conversation),
                 u"conv-strategize-goal-bad-reviews"_s);
        QCOMPARE(run<StartSessionResult>(strategize.startSession(u"goal-wholesale-cafes"_s), conversation),
                 u"conv-strategize-goal-wholesale-cafes"_s);
        // The read must come after the start above. It shows the goal as in progress, under an id
        // ending in "-2" and not the one that was just handed out.
        QVERIFY(run<QList<StrategizeGoalEntry>>(strategize.getState(), showGoals)
                    .contains(u"goal-wholesale-cafes/in_progress/conv-strategize-goal-wholesale-cafes-2/"_s));
        QCOMPARE(run(strategize.skipGoal(u"goal-bad-reviews"_s)), u"done"_s);
        QVERIFY(run<QJsonObject>(strategize.fallbackProposal(u"goal-bad-reviews"_s), compact).contains(u"Quick"_s));
        // The first commit fails and the second succeeds, so a caller can simply try again.
        QCOMPARE(run(strategize.commit()), u"!http 500"_s);
        QCOMPARE(run(strategize.commit()), u"done"_s);

        OnboardingRowPatchApi patch;
        RowPatchRequest request;
        request.surface = u"plan-sheet"_s;
        request.instruction = u"Raise it to 500"_s;
        // The approved sheet's rows are locked; the open one takes the change.
        request.sheetId = u"sheet-wholesale"_s;
        request.rowKey = QJsonValue(u"min-order"_s);
        QCOMPARE(run<RowPatchResult>(patch.patchRow(request), [](const RowPatchResult &r) { return r.summary; }),
                 u"!RowPatchConflictException: sheet already approved"_s);
        // The request is used again with only the sheet and the row changed, so the different
        // outcome is due to those two and not to the instruction.
        request.sheetId = u"sheet-content"_s;
        request.rowKey = QJsonValue(u"launch-target"_s);
        QCOMPARE(run<RowPatchResult>(patch.patchRow(request),
                                     [](const RowPatchResult &r) {
                                         // The summary alone would prove only that the instruction
                                         // was echoed. Adding the patched value shows that 500
                                         // also reached the row, which gives "Changed: Raise it to
                                         // 500 500".
                                         return r.summary + u" "_s +
                                                QString::number(r.patched.value(u"value"_s).toInt());
                                     }),
                 u"Changed: Raise it to 500 500"_s);
        OnboardingBrandKitAckApi ack;
        // Skipping is enough without a kit id. With neither of the two, as in the next call, the
        // route refuses.
        QCOMPARE(run<BrandKitAckResult>(ack.ack(std::nullopt, true), [](const BrandKitAckResult &) { return u"ok"_s; }),
                 u"ok"_s);
        QCOMPARE(run<BrandKitAckResult>(ack.ack(), [](const BrandKitAckResult &) { return u"ok"_s; }),
                 u"!BrandKitAckValidationException: Save a brand kit or skip the step."_s);
    }

    void devbackendRefusals()
    {
        // The default switches are what the test above ran with. Setting this one makes the same
        // routes turn calls down, and the texts below are the server's where the client passes a
        // message on.
        OnboardingPlanSwitches refusals;
        refusals.refusals = true;
        installOnboardingPlanRoutes(m_backend, refusals);
        OnboardingPlanSheetApi sheets;
        OnboardingRulesPlanApi rules;
        OnboardingWatchPlanApi watch;
        OnboardingReviewPlanApi review;
        OnboardingRowPatchApi patch;
        OnboardingBrandKitAckApi ack;
        QCOMPARE(run<PlanSheetsResponse>(sheets.getPlanSheets(), showSheets),
                 u"!PlanSheetsNoGoalsException: no committed goals"_s);
        QCOMPARE(run<RulesPlanData>(rules.getRulesPlan(), showRules),
                 u"!RulesPlanNoGoalsException: Pick your goals first."_s);
        // The lists are empty and the judge text too, so the refusal doesn't depend on the content
        // of a real plan.
        QCOMPARE(run<CommitRulesPlanResult>(rules.commitRulesPlan({}, {}, {}),
                                            [](const CommitRulesPlanResult &r) { return r.committedAt; }),
                 u"!RulesPlanValidationException: A flag rule needs a condition."_s);
        QCOMPARE(run<WatchPlanCommitResult>(watch.commitWatchPlan({}),
                                            [](const WatchPlanCommitResult &r) { return r.committedAt; }),
                 u"!WatchPlanValidationException: Pick at least one source to watch."_s);
        QCOMPARE(
            run<ActivateResult>(review.activate(), [](const ActivateResult &) { return u"ok"_s; }),
            u"!ReviewPlanBlockersException: Approve the wholesale outreach sheet; Connect your Instagram account"_s);
        // This goal is in the fixture's review plan, and the cron has five fields. The switch
        // alone makes the route answer that it can't be found.
        QCOMPARE(run(review.updateReviewLine(u"goal-spring-plates"_s, u"0 8 * * *"_s)),
                 u"!ReviewPlanGoalNotFoundException"_s);
        // A request for the judge has no row to point at, so neither a sheet id nor a row key is
        // set.
        RowPatchRequest request;
        request.surface = u"decision-rule"_s;
        request.instruction = u"Only weekdays"_s;
        request.rulesRowType = u"judge"_s;
        QCOMPARE(run<RowPatchResult>(patch.patchRow(request), [](const RowPatchResult &r) { return r.summary; }),
                 u"!RowPatchUnprocessableException: I couldn't tell which schedule you meant."_s);
        // The same refusal as without the switch, since an empty acknowledgement is turned down
        // either way.
        QCOMPARE(run<BrandKitAckResult>(ack.ack(), [](const BrandKitAckResult &) { return u"ok"_s; }),
                 u"!BrandKitAckValidationException: Save a brand kit or skip the step."_s);
    }

    // Behind their switches: commits locked in before, a rules plan read as committed, and the
    // watch plan read in the zone the account saved.
    void devbackendConflictsAndZone()
    {
        OnboardingPlanSwitches switches;
        switches.conflicts = true;
        switches.rulesCommitted = true;
        // The zone comes from a function of the request, not from a fixed text, so the routes can
        // ask for it again on each read.
        switches.timezoneOf = [](const FakeRequest &) { return u"Asia/Dubai"_s; };
        installOnboardingPlanRoutes(m_backend, switches);
        OnboardingWatchPlanApi watch;
        OnboardingRulesPlanApi rules;
        // The switches don't shorten the wait: the first two reads are still warming, and they
        // show no zone, so they have to be used up first.
        for (int i = 0; i < 2; ++i)
            QVERIFY(run<WatchPlanResponse>(watch.getWatchPlan(), showWatchPlan).startsWith(u"warming"_s));
        QVERIFY(run<WatchPlanResponse>(watch.getWatchPlan(), showWatchPlan).endsWith(u"tz=Asia/Dubai"_s));
        WatchPlanCommitRow row;
        row.kind = u"news"_s;
        row.identifier = u"https://ceramicsreview.example/feed"_s;
        // The row is a complete one, so the refusal can be put down to the switch and not to
        // missing input.
        QCOMPARE(run<WatchPlanCommitResult>(watch.commitWatchPlan({row}),
                                            [](const WatchPlanCommitResult &r) { return r.committedAt; }),
                 u"!WatchPlanConflictException: already activated"_s);
        // An uncommitted plan would show "committed=-". Matching just the first digits of the time
        // proves that there is one without tying the test to its exact value.
        QVERIFY(run<RulesPlanData>(rules.getRulesPlan(), showRules).contains(u"committed=20"_s));
        // Empty input is refused as a conflict here, while the refusals switch answers the same
        // call with a validation failure.
        QCOMPARE(run<CommitRulesPlanResult>(rules.commitRulesPlan({}, {}, {}),
                                            [](const CommitRulesPlanResult &r) { return r.committedAt; }),
                 u"!RulesPlanConflictException: already committed"_s);
    }
};

// An ordinary function and not main, so the caller supplies the arguments and decides what to do
// with the result.
int runOnboardingPlansTest(int argc, char *argv[])
{
    OnboardingPlansTest test;
    // qExec returns the number of failed tests, so 0 means that all passed. The test object, and
    // with it the backend, is gone once this returns.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_plans.moc"
