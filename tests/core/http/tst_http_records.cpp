/*
 * Checks how session records and their permission flags are read from JSON and written back, how
 * secrets are masked in log text and addresses, and how the width and page-lifetime helpers
 * behave. Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per
 * row, fetching the columns by name. The test class has no data members, so no slot depends on the
 * result of another. The one piece of global state is the UiHost instance, which the slot that
 * needs it sets and clears itself.
 */
#include "models/session_context.h"
#include "models/session_record_json.h"
#include "recording_ui_host.h"
#include "services/logging/log_redactor.h"
#include "test_records.h"
#include "utils/context_utils.h"
#include "utils/responsive_utils.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtTest>

using namespace solmek;
using solmek::test::parseObject;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QJsonObject)

// Session records, the log redactor and the small context helpers.
class HttpRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty object is valid input and must not throw. The list of supporters becomes an empty
    // list, while the own workspace and the memberships stay unset, a difference that has to
    // survive in the written JSON as [] against null.
    void emptySession()
    {
        const SessionContext s = SessionContext::fromJson({});
        QCOMPARE(s.userId, QString());
        QCOMPARE(s.hasOwnWorkspace, false);
        QVERIFY(!s.ownWorkspace);
        QVERIFY(s.supporterOf.isEmpty());
        QVERIFY(!s.teamMemberships);
        const QJsonObject json = s.toJson();
        QVERIFY(json.value(u"teamMemberships"_s).isNull());
        QCOMPARE(json.value(u"supporterOf"_s).toArray(), QJsonArray());
        QVERIFY(json.value(u"ownWorkspace"_s).isNull());
        // The key must be written even when there is no value. QJsonObject::value gives Undefined
        // for a missing key, and isNull is false for that, so a left-out key would already fail
        // above; this check states the rule directly.
        QVERIFY(json.contains(u"teamMemberships"_s));
    }

    // Reads a full session, checks fields at several depths, then writes it and reads it again.
    // The comparison of whole records catches a field that is read but lost on writing, or the
    // other way round, provided that operator== covers it.
    void sessionRoundTrip()
    {
        const QJsonObject in = parseObject(
            R"({"userId":"u1","hasOwnWorkspace":true, "ownWorkspace":{"onboardingComplete":true,"onboardingStep":"done"}, "supporterOf":[{"operatorId":"op9"}], "teamMemberships":[{"operatorId":"op1","leaderId":"l1","leaderName":"Lee","leaderEmail":"l@x","role":"ADMIN", "isPrimary":true,"permissions":{"task_view":true,"adsView":false},"joinedAt":"2024-03-01T10:20:30.123Z"}]})");
        const SessionContext s = SessionContext::fromJson(in);
        QCOMPARE(s.userId, QStringLiteral("u1"));
        QCOMPARE(s.ownWorkspace->onboardingStep, std::optional<QString>(QStringLiteral("done")));
        QCOMPARE(s.supporterOf.first().operatorId, QStringLiteral("op9"));
        const SessionTeamMembership &m = s.teamMemberships->first();
        QCOMPARE(m.role, QStringLiteral("ADMIN"));
        QVERIFY(m.permissions.hasPermission(u"task_view"_s));
        QCOMPARE(m.permissions.adsView, std::optional<bool>(false));
        // The trailing Z has to give a UTC time and not one converted to local time; otherwise the
        // text written on the next line would lose its Z or shift with the time zone of the
        // machine.
        QCOMPARE(m.joinedAt.timeSpec(), Qt::UTC);
        QCOMPARE(m.toJson().value(u"joinedAt"_s).toString(), QStringLiteral("2024-03-01T10:20:30.123Z"));
        // Equality after a second reading also covers the fields that have no check of their own
        // here, such as isPrimary and leaderEmail.
        QCOMPARE(SessionContext::fromJson(s.toJson()), s);
        QVERIFY(s.membershipForLeader(u"l1"_s));
        // "op1" is the operatorId of the same membership whose leaderId is "l1". The lookup must
        // go by leader, so a match here would mean that the two ids were mixed up.
        QVERIFY(!s.membershipForLeader(u"op1"_s));
    }

    void membershipDefaults()
    {
        // An empty operatorId counts as missing and is replaced by the leaderId, so "" with leader
        // "l1" gives "l1". A missing role becomes MEMBER.
        const SessionTeamMembership fallback =
            SessionTeamMembership::fromJson(parseObject(R"({"operatorId":"","leaderId":"l1"})"));
        QCOMPARE(fallback.operatorId, QStringLiteral("l1"));
        QCOMPARE(fallback.role, QStringLiteral("MEMBER"));
        // With neither id given there is nothing to fall back on: both stay empty and the reading
        // still succeeds.
        const SessionTeamMembership bare = SessionTeamMembership::fromJson({});
        QCOMPARE(bare.operatorId, QString());
        QCOMPARE(bare.leaderId, QString());
        for (const QString &key : TeamMemberPermissions::keys())
            QVERIFY(!bare.permissions.hasPermission(key));
        // Flags that were never set are written as explicit nulls, so the object holds 61 entries
        // and not zero. A missing key would read as Undefined and fail the isNull check below,
        // which names the key in its message.
        const QJsonObject perms = bare.toJson().value(u"permissions"_s).toObject();
        QCOMPARE(perms.size(), 61);
        for (const QString &key : TeamMemberPermissions::keys())
            QVERIFY2(perms.value(key).isNull(), qPrintable(key));
        // A membership without joinedAt still gets a valid date, in local time, so code that uses
        // the field has no invalid date to deal with.
        QVERIFY(bare.joinedAt.isValid());
        QCOMPARE(bare.joinedAt.timeSpec(), Qt::LocalTime);
        // Text without a zone is taken as local time and must be written without one too. The
        // clock reading stays 10:20:30 and only the milliseconds are added as .000, so the result
        // does not depend on the time zone of the machine.
        const QString localText = SessionTeamMembership::fromJson(parseObject(R"({"joinedAt":"2024-03-01T10:20:30"})"))
                                      .toJson()
                                      .value(u"joinedAt"_s)
                                      .toString();
        QCOMPARE(localText, QStringLiteral("2024-03-01T10:20:30.000"));
    }

    // Each row puts one value of the wrong type, or one unreadable date, into otherwise acceptable
    // input. Missing fields are allowed, as the empty session shows, but a present value is never
    // converted: "true" is not a boolean and 5 is not a user id.
    void wrongTypesFail_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("userId number") << parseObject(R"({"userId":5})");
        QTest::newRow("hasOwnWorkspace text") << parseObject(R"({"hasOwnWorkspace":"yes"})");
        QTest::newRow("supporterOf object") << parseObject(R"({"supporterOf":{}})");
        QTest::newRow("membership not an object") << parseObject(R"({"teamMemberships":[1]})");
        QTest::newRow("operatorId number") << parseObject(R"({"teamMemberships":[{"operatorId":3,"leaderId":"l"}]})");
        QTest::newRow("joinedAt unparsable") << parseObject(R"({"teamMemberships":[{"joinedAt":"yesterday"}]})");
        QTest::newRow("permission not boolean")
            << parseObject(R"({"teamMemberships":[{"permissions":{"task_view":"true"}}]})");
        // The camelCase spelling is checked as strictly as the snake_case one; 1 must not pass for
        // true.
        QTest::newRow("camel permission not boolean")
            << parseObject(R"({"teamMemberships":[{"permissions":{"taskView":1}}]})");
    }
    // Errors from nested memberships and permissions have to reach the caller of
    // SessionContext::fromJson as SessionRecordError. Another exception type, or a record that is
    // partly filled and returned, fails the row.
    void wrongTypesFail()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(SessionRecordError, SessionContext::fromJson(json));
    }

    // Flags may arrive in snake_case or camelCase, but are asked for by the snake_case key. The
    // rows settle which spelling wins when both are present and which keys are refused.
    void permissions_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("granted");
        QTest::newRow("snake true") << parseObject(R"({"task_view":true})") << "task_view" << true;
        QTest::newRow("camel fallback") << parseObject(R"({"taskView":true})") << "task_view" << true;
        // A snake_case value that is present decides even when it is false. Joining the two
        // spellings with "or" would grant a permission that was explicitly denied.
        QTest::newRow("snake false wins")
            << parseObject(R"({"task_view":false,"taskView":true})") << "task_view" << false;
        // Null counts as not given, unlike false in the row above, so the camelCase value is used.
        QTest::newRow("snake null falls back")
            << parseObject(R"({"task_view":null,"taskView":true})") << "task_view" << true;
        // The lookup takes the key exactly as listed. camelCase is accepted as input in the JSON,
        // not as a question to hasPermission.
        QTest::newRow("camel key refused") << parseObject(R"({"task_view":true})") << "taskView" << false;
        QTest::newRow("upper case refused") << parseObject(R"({"task_view":true})") << "TASK_VIEW" << false;
        QTest::newRow("empty key") << parseObject(R"({"task_view":true})") << "" << false;
        QTest::newRow("odd key profile_manage") << parseObject(R"({"profileManage":true})") << "profile_manage" << true;
        QTest::newRow("last flag") << parseObject(R"({"skill_management":true})") << "skill_management" << true;
        // Two keys that share a beginning are separate flags; granting one must not grant the
        // other.
        QTest::newRow("analytics_access is not view")
            << parseObject(R"({"analytics_access":true})") << "analytics_view" << false;
    }
    void permissions()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        QFETCH(bool, granted);
        QCOMPARE(TeamMemberPermissions::fromJson(json).hasPermission(key), granted);
    }

    // Guards the key list against slips that are easy to make when a flag is added or moved: a
    // wrong count, a duplicate, a changed order, or a key that is not joined to its own field.
    void permissionKeys()
    {
        const QStringList keys = TeamMemberPermissions::keys();
        QCOMPARE(keys.size(), 61);
        // The set drops duplicates, so equal sizes prove that no key appears twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 61);
        QCOMPARE(keys.first(), QStringLiteral("ai_chat"));
        // Pins a position near the end of the list, so a flag inserted or moved before it is
        // noticed even if the total stays at 61.
        QCOMPARE(keys.indexOf(u"leader_support_manage"_s), 56);
        // Every flag is reachable through its own key, and camelCase input lands on snake_case output.
        QJsonObject camel;
        for (const QString &key : keys) {
            QString c;
            bool up = false;
            // Drops each underscore and raises the letter after it: "ai_chat" becomes "aiChat".
            // The names are derived from the list itself, so a new key is covered without touching
            // this loop.
            for (QChar ch : key) {
                if (ch == QLatin1Char('_')) {
                    up = true;
                    continue;
                }
                c += up ? ch.toUpper() : ch;
                up = false;
            }
            camel.insert(c, true);
        }
        // One object with all flags set in camelCase goes in. A flag whose camelCase name is
        // misspelt in the reader would stay unset and fail below under its own key.
        const TeamMemberPermissions all = TeamMemberPermissions::fromJson(camel);
        const QJsonObject out = all.toJson();
        for (const QString &key : keys) {
            QVERIFY2(all.hasPermission(key), qPrintable(key));
            QCOMPARE(out.value(key), QJsonValue(true));
        }
    }

    // In these rows S1 is the text that must vanish, and the second column is a harmless part that
    // must survive. The harmless part matters as much as the secret: masking the whole text would
    // hide S1 but leave the log useless.
    void redactor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("json text") << R"({"email":"a@b","password":"S1"})" << u"a@b"_s;
        QTest::newRow("nested") << R"({"a":{"b":[{"refreshToken":"S1"}]},"n":1})" << u"\"n\":1"_s;
        QTest::newRow("list") << R"([{"otp":"S1"},{"x":"y"}])" << u"\"x\":\"y\""_s;
        QTest::newRow("form") << u"user=u&new_password=S1&apiKey=S1"_s << u"user=u"_s;
        QTest::newRow("free text") << u"invalid token: S1, try again"_s << u"try again"_s;
        // Single-quoted names and values are not valid JSON, so this text cannot be handled by
        // parsing it as JSON and has to be matched as text.
        QTest::newRow("python-ish") << u"{'client_secret': 'S1'}"_s << u"client_secret"_s;
        QTest::newRow("bearer") << u"header Bearer S1abc"_s << u"Bearer"_s;
        // What people wrote about a pending action, by exact name; near names stay readable.
        QTest::newRow("pending action words")
            << R"({"reason":"S1","rejectionReason":"S1","DraftText":"S1","prompt":"S1","guidance":"S1",)"
               R"("reasoning":"why","draftTextLength":3})"
            << u"\"reason\":\"***\",\"reasoning\":\"why\""_s;
        QTest::newRow("pending action words, form") << u"guidance=S1&reasons=r"_s << u"reasons=r"_s;
        // The value after "prompt:" ends before the next word pair, so the masking must not run on
        // to the end of the line. "reasoning" also has to be kept apart from the hidden name
        // "reason".
        QTest::newRow("pending action words, free text")
            << u"approve failed, prompt: S1 reasoning: why"_s << u"reasoning: why"_s;
        // A task's progress note is the user's own text; "notes" and "footnote" stay readable.
        QTest::newRow("task note") << R"({"note":"S1","notes":"n","footnote":"f"})" << u"\"notes\":\"n\""_s;
        // "footnote:" ends in "note:", so a pattern that does not look at the start of the word
        // would mask the f as well.
        QTest::newRow("task note, free text") << u"note: S1 footnote: f"_s << u"footnote: f"_s;
        // The user's words for a plan row; "instructions" stays readable.
        QTest::newRow("row instruction") << R"({"surface":"plan-sheet","instruction":"S1","instructions":"i"})"
                                         << u"\"instructions\":\"i\""_s;
        // What a new user tells about themselves and their business; "introductionStatus" stays readable.
        QTest::newRow("introduction and business")
            << R"({"introduction":{"data":{"introduction":"S1","businessName":"S1","businessWebsite":"S1"}},)"
               R"("introductionStatus":"COMPLETED"})"
            << u"\"introductionStatus\":\"COMPLETED\""_s;
        // The value of payload is itself JSON in escaped form. The token sits one level down,
        // behind backslashes, and must be found there too.
        QTest::newRow("json in string") << u"{\"payload\":\"{\\\"token\\\":\\\"S1\\\"}\"}"_s << u"payload"_s;
        // The password change and the deletion code of the settings pages.
        QTest::newRow("password change") << R"({"currentPassword":"S1","newPassword":"S1","n":1})" << u"\"n\":1"_s;
        QTest::newRow("deletion code") << R"({"token":"S1","n":1})" << u"\"n\":1"_s;
    }
    // Only a whole form is read by its names ("code" is a secret query name, not a free-text
    // one); other texts keep what the free-text patterns do not match.
    void redactorFormShapes_data()
    {
        // These rows compare the whole output, so they also show what stays untouched. A text
        // counts as a form when its items are name=value pairs joined by &, with no blank in it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("form") << u"x=1&code=S1"_s << u"x=1&code=***"_s;
        // The name ends at the first equals sign, so "x=a=b" is an item named x with the value
        // "a=b" and does not spoil the form.
        QTest::newRow("value with =") << u"x=a=b&code=S1"_s << u"x=a=b&code=***"_s;
        // The part before the question mark is kept as it is, and the query after it is read as a
        // form.
        QTest::newRow("path with query") << u"/api/items?token=S1"_s << u"/api/items?token=***"_s;
        QTest::newRow("blank inside") << u"x=1 &code=S1"_s << u"x=1 &code=S1"_s;
        QTest::newRow("tab inside") << u"x=1\t&code=S1"_s << u"x=1\t&code=S1"_s;
        // An empty name, an empty item or an item without an equals sign makes the whole text
        // something other than a form, so "code" is left alone even though its own item is well
        // formed.
        QTest::newRow("empty name") << u"=1&code=S1"_s << u"=1&code=S1"_s;
        QTest::newRow("empty item") << u"x=1&&code=S1"_s << u"x=1&&code=S1"_s;
        QTest::newRow("item without =") << u"x&code=S1"_s << u"x&code=S1"_s;
        QTest::newRow("plain path") << u"/api/v1/dashboard/modules"_s << u"/api/v1/dashboard/modules"_s;
        QTest::newRow("no name, no value") << u"Sign-in failed, try again"_s << u"Sign-in failed, try again"_s;
        // The word is matched in any case but written back as it came; only the token after it is
        // replaced.
        QTest::newRow("bearer, any case") << u"sent BEARER abc.def"_s << u"sent BEARER ***"_s;
    }
    void redactorFormShapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(LogRedactor::redactText(text), shown);
    }

    // Runs the rows of redactor_data. S1 must be gone, the harmless part must be there, and the
    // mask must show that something was hidden, so silently dropping the value is not enough.
    void redactor()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString out = LogRedactor::redactText(text);
        QVERIFY2(!out.contains(QStringLiteral("S1")), qPrintable(out));
        QVERIFY2(out.contains(kept), qPrintable(out));
        QVERIFY(out.contains(LogRedactor::mask()));
    }

    void redactUrl()
    {
        // Covers the password in the user part of the address, the sign-in values code and state,
        // and three spellings of a signature parameter. The values S1 to S5 differ, so the printed
        // output shows which one slipped through.
        const QString out = LogRedactor::redactUrl(QUrl(
            QStringLiteral("https://u:pw@h/p?code=S1&state=S2&X-Amz-Signature=S3&Signature=S4&sig=S5&page=2&q=a%20b")));
        QVERIFY2(!out.contains(QStringLiteral("S1")) && !out.contains(QStringLiteral("S2")) &&
                     !out.contains(QStringLiteral("S3")) && !out.contains(QStringLiteral("S4")) &&
                     !out.contains(QStringLiteral("S5")) && !out.contains(QStringLiteral("pw")),
                 qPrintable(out));
        // Ordinary parameters stay, and a%20b must come out still encoded: taking the address
        // apart and joining it again must not decode it.
        QVERIFY2(out.contains(QStringLiteral("page=2")) && out.contains(QStringLiteral("q=a%20b")), qPrintable(out));
        QVERIFY(!LogRedactor::isSecretField(QStringLiteral("code"))); // bodies keep error codes readable
        QVERIFY(LogRedactor::isSecretQueryParameter(QStringLiteral("code")));
    }

    // The lower bound belongs to the wider class: 600 is medium and 840 is expanded, while 599.9
    // and 839.9 still fall below. Ordered comparisons with NaN are false, so the result for it
    // depends on how the checks are written; compact is the required answer.
    void breakpoints_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("expected");
        QTest::newRow("599.9") << 599.9 << int(LayoutBreakpoint::compact);
        QTest::newRow("600") << 600.0 << int(LayoutBreakpoint::medium);
        QTest::newRow("839.9") << 839.9 << int(LayoutBreakpoint::medium);
        QTest::newRow("840") << 840.0 << int(LayoutBreakpoint::expanded);
        QTest::newRow("nan") << std::nan("") << int(LayoutBreakpoint::compact);
    }
    void breakpoints()
    {
        QFETCH(double, width);
        QFETCH(int, expected);
        QCOMPARE(int(ResponsiveUtils::breakpointForWidth(width)), expected);
    }

    // 1680 physical pixels at a ratio of 2.0 are 840 logical ones, exactly the lower bound of the
    // expanded class, so the case also proves that the bound is inclusive there.
    void logicalWidth()
    {
        QCOMPARE(ResponsiveUtils::logicalWidth(1680, 2.0), 840.0);
        QVERIFY(ResponsiveUtils::isExpandedWidth(ResponsiveUtils::logicalWidth(1680, 2.0)));
    }

    // Runs the same three helpers twice, first with a living context and then after it is
    // destroyed. The first round proves that the calls do get through, without which the unchanged
    // counts of the second would mean nothing.
    void contextHelpersSkipDeadContexts()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        auto page = std::make_unique<QObject>();
        // A QPointer turns null by itself when its object is destroyed, which is how the helpers
        // can notice that the page has gone.
        QPointer<QObject> alive(page.get());
        int calls = 0;
        QCoro::waitFor(ContextUtils::safeNavigate(alive, QStringLiteral("/home")));
        ContextUtils::safeShowSnackBar(alive, QStringLiteral("Oops"));
        ContextUtils::safeExecute(alive, [&](QObject *) { ++calls; });
        QCOMPARE(host.locations, QStringList{QStringLiteral("/home")});
        QCOMPARE(host.toasts.size(), 1);
        QCOMPARE(host.toasts.first().title, QStringLiteral("Oops"));
        QCOMPARE(host.toasts.first().variant, ToastVariant::error);
        QCOMPARE(host.toasts.first().durationMs, 4000);
        QCOMPARE(calls, 1);

        // From here on the pointer is null. Navigation must still finish, or waitFor would not
        // return, but it must leave no trace in the host.
        page.reset();
        QCoro::waitFor(ContextUtils::safeNavigate(alive, QStringLiteral("/gone")));
        ContextUtils::safeShowSnackBar(alive, QStringLiteral("late"));
        ContextUtils::safeExecute(alive, [&](QObject *) { ++calls; });
        QCOMPARE(host.locations.size(), 1);
        QCOMPARE(host.toasts.size(), 1);
        QCOMPARE(calls, 1);
        // The host is a local object, so the global pointer is cleared before it goes out of
        // scope.
        UiHost::setInstance(nullptr);
    }

    // Covers three outcomes: a value, a failure while the page is open, and a failure after it has
    // closed. Both failures give an empty optional, but only the first is reported to the error
    // handler.
    void safeAsyncOperation()
    {
        auto page = std::make_unique<QObject>();
        int errors = 0;
        auto ok = ContextUtils::safeAsyncOperation<int>(
            page.get(), []() -> QCoro::Task<int> { co_return 7; }, [&](const std::exception &) { ++errors; });
        QCOMPARE(QCoro::waitFor(std::move(ok)), std::optional<int>(7));

        // Waits 20 ms before throwing, so the exception comes after the coroutine has been
        // suspended. That leaves a gap in which the page can be closed, which an immediate throw
        // would not.
        auto failsLate = []() -> QCoro::Task<int> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(20);
            co_await timer;
            throw std::runtime_error("late failure");
        };
        auto alive =
            ContextUtils::safeAsyncOperation<int>(page.get(), failsLate, [&](const std::exception &) { ++errors; });
        QCOMPARE(QCoro::waitFor(std::move(alive)), std::optional<int>());
        QCOMPARE(errors, 1);

        // The operation is started while the page exists; the page must not be closed before this
        // call, or the case would test a dead context at the start instead of one that dies on the
        // way.
        auto closed =
            ContextUtils::safeAsyncOperation<int>(page.get(), failsLate, [&](const std::exception &) { ++errors; });
        page.reset(); // the page closes while the operation runs
        QCOMPARE(QCoro::waitFor(std::move(closed)), std::optional<int>());
        // Still 1 from the case before: the late failure is swallowed, because the handler belongs
        // to a page that no longer exists.
        QCOMPARE(errors, 1);
    }
};

// Starts a QCoreApplication without a GUI. The application object is needed for the event loop
// that runs the timer and the awaited tasks.
QTEST_GUILESS_MAIN(HttpRecordsTest)
#include "tst_http_records.moc"
