/*
 * Runs Qt tests of URL routing, from plain data up to the application's own router. The first
 * group feeds locations to a RouteResolver and looks at the match, the decoded parameters and the
 * redirects, with no page built. The next builds a UrlRouter on a host widget and follows its page
 * stack, focus, shell and transitions. Later tests use AppRouter, whose redirects read the
 * AuthState and AuthService singletons, so those are set back before each test and data row. The
 * last ones push pages under a name and wait for their results through coroutines.
 */
#include "app/service_locator.h"
#include "config/app_router.h"
#include "config/app_routes.h"
#include "config/brand_config.h"
#include "kit/glyph_button.h"
#include "platform/router/page_transitions.h"
#include "platform/router/route_resolver.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "shell/page_top_bar.h"
#include "test_env.h"
#include "test_records.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "widgets/not_found_page.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::operatorSession;
using namespace Qt::StringLiterals;

namespace {

// A type of the test's own, so that a QVariant holding it can't be mistaken for a built-in kind.
// It has to be declared as a metatype before it can travel as a route's extra value.
struct Handoff {
    QString draft;
};

// A page that shows what it was built from.
PageBuilder labelPage(const QString &name)
{
    // The name is captured by value because the builder runs long after this call has returned.
    // The label's text joins name, location and extra with bars, for example
    // "contact|/contacts/7?tab=notes|first", so one comparison shows what the page was built from.
    // An absent extra leaves the last part empty.
    return [name](const RouterState &state) -> QWidget * {
        auto *label =
            new QLabel(name + QLatin1Char('|') + state.location() + QLatin1Char('|') + state.extra.toString());
        // Tests tell pages apart by this object name, which is not the route's path:
        // "/contacts/:id" builds "contact".
        label->setObjectName(name);
        return label;
    };
}

// The table shared by the matching test and several widget tests. Order is part of it:
// "/contacts/new" has to stand before "/contacts/:id", or "new" would be taken as an id. The shell
// is given an empty frame builder, so tests that build widgets from this table visit only the
// routes outside it; a test that enters a shell brings its own table.
QList<RouteDefinition> matchingTable()
{
    return {
        RouteDefinition::page(QStringLiteral("/login"), labelPage(QStringLiteral("login"))),
        RouteDefinition::page(QStringLiteral("/contacts/new"), labelPage(QStringLiteral("newContact"))),
        RouteDefinition::page(QStringLiteral("/contacts/:id"), labelPage(QStringLiteral("contact"))),
        RouteDefinition::page(QStringLiteral("/contacts/:id/edit"), labelPage(QStringLiteral("editContact"))),
        RouteDefinition::page(
            QStringLiteral("/team"), labelPage(QStringLiteral("team")), PageTransitionKind::fade,
            {RouteDefinition::page(
                QStringLiteral("member/:userId"), labelPage(QStringLiteral("member")), PageTransitionKind::fade,
                {RouteDefinition::page(QStringLiteral("edit"), labelPage(QStringLiteral("memberEdit")))})}),
        RouteDefinition::page(QStringLiteral("/files/:folder/:name"), labelPage(QStringLiteral("file"))),
        RouteDefinition::shell(
            QStringLiteral("shell"), {},
            {RouteDefinition::page(QStringLiteral("/dashboard"), labelPage(QStringLiteral("dashboard"))),
             RouteDefinition::page(QStringLiteral("/tasks/:taskId"), labelPage(QStringLiteral("task")))}),
    };
}

// Turns the parameters into one comparable string, such as "folder=a,name=b.txt", so that a data
// row can state them as plain text.
QString paramsText(const QHash<QString, QString> &params)
{
    QStringList parts;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + it.value());
    // QHash iterates in no fixed order, so without sorting the two-parameter row could differ from
    // one run to the next.
    parts.sort();
    return parts.join(QLatin1Char(','));
}

// Reads the log file again on each call and keeps the lines that contain "[ROUTER]". Counting them
// means something only because init() clears the files first.
QStringList routerLogLines() { return test::logFileLines().filter(QStringLiteral("[ROUTER]")); }

} // namespace

// These stand at global scope, since the macro specialises a template in the global namespace.
// They come before the class because its methods put these types into QVariants and into test data
// columns.
Q_DECLARE_METATYPE(Handoff)
Q_DECLARE_METATYPE(std::optional<solmek::SessionContext>)
Q_DECLARE_METATYPE(solmek::PageTransitionKind)
Q_DECLARE_METATYPE(solmek::TargetPlatform)

class RouterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { test::useTestPaths(); }
    // Qt Test calls this before each test function and again for each data row. The singletons
    // outlive a test, so a sign-in left over from one row would otherwise change the redirects of
    // the next, and old log lines would spoil the line counts.
    void init()
    {
        test::clearTestFiles();
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(false);
        // With this session the home route is "/dashboard" or "/unified-home", depending on the
        // window's width. Tests that just sign in rely on that.
        AuthService::instance().setSessionContextForTesting(operatorSession(true));
    }

    // --- matching, without widgets ---

    void matching_data()
    {
        QTest::addColumn<QString>("location");
        // An empty fullPath means that no route may match; the two columns after it are then not
        // looked at.
        QTest::addColumn<QString>("fullPath");
        QTest::addColumn<QString>("params");
        QTest::addColumn<bool>("inShell");

        QTest::newRow("fixed") << u"/login"_s << u"/login"_s << u""_s << false;
        QTest::newRow("trailing slash") << u"/login/"_s << u"/login"_s << u""_s << false;
        QTest::newRow("query ignored") << u"/login?next=x"_s << u"/login"_s << u""_s << false;
        QTest::newRow("fixed before parameter") << u"/contacts/new"_s << u"/contacts/new"_s << u""_s << false;
        QTest::newRow("parameter") << u"/contacts/42"_s << u"/contacts/:id"_s << u"id=42"_s << false;
        QTest::newRow("parameter then fixed")
            << u"/contacts/42/edit"_s << u"/contacts/:id/edit"_s << u"id=42"_s << false;
        QTest::newRow("two parameters") << u"/files/a/b.txt"_s << u"/files/:folder/:name"_s << u"folder=a,name=b.txt"_s
                                        << false;
        // The location is split into segments before it is decoded: "a%20b%2Fc" stays one segment
        // and becomes "a b/c". Decoded first, it would be two segments and "/tasks/:taskId" would
        // no longer fit.
        QTest::newRow("decoded parameter") << u"/tasks/a%20b%2Fc"_s << u"/tasks/:taskId"_s << u"taskId=a b/c"_s << true;
        QTest::newRow("parent route") << u"/team"_s << u"/team"_s << u""_s << false;
        QTest::newRow("sub-route") << u"/team/member/u1"_s << u"/team/member/:userId"_s << u"userId=u1"_s << false;
        QTest::newRow("sub-sub-route") << u"/team/member/u1/edit"_s << u"/team/member/:userId/edit"_s << u"userId=u1"_s
                                       << false;
        QTest::newRow("shell sub-route") << u"/tasks/7?tab=notes"_s << u"/tasks/:taskId"_s << u"taskId=7"_s << true;
        QTest::newRow("shell fixed") << u"/dashboard"_s << u"/dashboard"_s << u""_s << true;
        // "/team" fits the first segment, but its sub-route needs two more, "member" and an id.
        // With "member" alone left over there is no match, and the parent does not stand in for
        // it.
        QTest::newRow("parent without page for rest") << u"/team/member"_s << u""_s << u""_s << false;
        QTest::newRow("too long") << u"/contacts/42/edit/more"_s << u""_s << u""_s << false;
        QTest::newRow("unknown") << u"/nowhere"_s << u""_s << u""_s << false;
        // "/" gets no special treatment from the resolver: without a route of its own it is
        // unmatched.
        QTest::newRow("root without route") << u"/"_s << u""_s << u""_s << false;
        QTest::newRow("case matters") << u"/Login"_s << u""_s << u""_s << false;
    }
    void matching()
    {
        QFETCH(QString, location);
        QFETCH(QString, fullPath);
        QFETCH(QString, params);
        QFETCH(bool, inShell);

        const RouteResolver resolver(matchingTable());
        const auto match = resolver.match(parseRouterLocation(location));
        if (fullPath.isEmpty()) {
            // In the passing case there is no match to read, so the message tests for it before
            // using fullPath. On failure it names the pattern that matched by mistake.
            QVERIFY2(!match, qPrintable(match ? match->fullPath : QString()));
            return;
        }
        QVERIFY(match);
        QCOMPARE(match->fullPath, fullPath);
        QCOMPARE(paramsText(match->pathParameters), params);
        // A match knows the shell that encloses it, which is how "/dashboard" can be told from
        // "/login" although both are written as absolute paths.
        QCOMPARE(match->shell() != nullptr, inShell);
    }

    void firstMatchFollowsListedOrder()
    {
        // The reverse of the order in the shared table: with the parameter listed first, "/x/new"
        // yields id=new and the fixed route is never reached. The resolver does not prefer fixed
        // segments by itself.
        const RouteResolver parameterFirst(
            {RouteDefinition::page(QStringLiteral("/x/:id"), labelPage(QStringLiteral("a"))),
             RouteDefinition::page(QStringLiteral("/x/new"), labelPage(QStringLiteral("b")))});
        const auto match = parameterFirst.match(parseRouterLocation(QStringLiteral("/x/new")));
        QVERIFY(match);
        QCOMPARE(match->fullPath, QStringLiteral("/x/:id"));
        QCOMPARE(match->pathParameters.value(QStringLiteral("id")), QStringLiteral("new"));

        // A parent whose sub-routes do not fit the rest lets later routes have their turn.
        const RouteResolver nested(
            {RouteDefinition::page(QStringLiteral("/a"), labelPage(QStringLiteral("a")), PageTransitionKind::fade,
                                   {RouteDefinition::page(QStringLiteral("b"), labelPage(QStringLiteral("ab")))}),
             RouteDefinition::page(QStringLiteral("/a/c"), labelPage(QStringLiteral("ac")))});
        // "/a" fits the first segment, but its sub-route "b" does not fit "c", so the search has
        // to leave that branch and go on to the sibling "/a/c". The next line makes sure that the
        // branch is still taken when it does fit.
        QCOMPARE(nested.match(parseRouterLocation(QStringLiteral("/a/c")))->fullPath, QStringLiteral("/a/c"));
        QCOMPARE(nested.match(parseRouterLocation(QStringLiteral("/a/b")))->fullPath, QStringLiteral("/a/b"));
    }

    void queryParameters_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");

        QTest::newRow("plain") << u"/collect-email?state=x"_s << u"state"_s << true << u"x"_s;
        // A plus is turned into a space before percent sequences are decoded. The next row depends
        // on that order: "1%2B1" has to come out as "1+1", whereas decoding first would expose a
        // plus and give "1 1".
        QTest::newRow("plus is space") << u"/c?query=hello+world"_s << u"query"_s << true << u"hello world"_s;
        QTest::newRow("encoded plus") << u"/c?query=1%2B1"_s << u"query"_s << true << u"1+1"_s;
        // Names and values are split at "&" and "=" while still encoded, so "a%26b%3Dc" stays a
        // single value, "a&b=c".
        QTest::newRow("encoded ampersand") << u"/c?query=a%26b%3Dc"_s << u"query"_s << true << u"a&b=c"_s;
        QTest::newRow("utf-8") << u"/c?name=caf%C3%A9"_s << u"name"_s << true << u"caf\u00e9"_s;
        QTest::newRow("second of two names") << u"/c?a=1&b=2"_s << u"b"_s << true << u"2"_s;
        // A repeated name is no error: with "a=1&a=2" the later value, 2, is returned.
        QTest::newRow("repeated: last") << u"/c?a=1&a=2"_s << u"a"_s << true << u"2"_s;
        // A name without "=" is present with an empty value, which differs from being absent. The
        // "absent" row has the same empty value column but present set to false.
        QTest::newRow("no value") << u"/c?flag"_s << u"flag"_s << true << u""_s;
        QTest::newRow("absent") << u"/c?a=1"_s << u"b"_s << false << u""_s;
        QTest::newRow("no query") << u"/c"_s << u"a"_s << false << u""_s;
    }
    void queryParameters()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(bool, present);
        QFETCH(QString, value);

        // No match is passed, because the query belongs to the location and can be read without
        // any route, as an error page may need to.
        const RouterState state = RouteResolver::stateFor(parseRouterLocation(location), std::nullopt, {});
        QCOMPARE(state.queryParameter(name).has_value(), present);
        if (present)
            QCOMPARE(*state.queryParameter(name), value);
        // The fallback stands in for a missing name, not for an empty value: for "/c?flag" the
        // result is the empty string and not "fallback".
        QCOMPARE(state.queryParameter(name, QStringLiteral("fallback")), present ? value : QStringLiteral("fallback"));
    }

    void extraOnlyOfExpectedKind()
    {
        RouterState state;
        // The extra is an untyped QVariant, so a page can't know what a caller has put in. extraAs
        // gives the value when the stored type is exactly the one asked for and nothing otherwise,
        // which lets a page treat a wrong kind like a missing one.
        state.extra = QVariant::fromValue(Handoff{QStringLiteral("draft")});
        QVERIFY(state.extraAs<Handoff>());
        QCOMPARE(state.extraAs<Handoff>()->draft, QStringLiteral("draft"));
        QVERIFY(!state.extraAs<QString>());

        state.extra = QVariant(QStringLiteral("42"));
        // QVariant by itself would turn the string "42" into the integer 42, so the type has to be
        // compared and not just the ability to convert.
        QVERIFY(!state.extraAs<int>()); // no conversion between kinds
        QVERIFY(!state.extraAs<Handoff>());
        state.extra = QVariant();
        QVERIFY(!state.extraAs<QVariantMap>());
    }

    // --- redirects, without widgets ---

    void redirectChainKeepsExtra()
    {
        // "/a" leads to "/b?from=a", which leads to "/c/9". Each target replaces the whole
        // location, so "from=a" is gone at the end, while the extra given to resolve() is carried
        // through both steps.
        const RouteResolver resolver({RouteDefinition::redirectTo(QStringLiteral("/a"), QStringLiteral("/b?from=a")),
                                      RouteDefinition::redirectTo(QStringLiteral("/b"), QStringLiteral("/c/9")),
                                      RouteDefinition::page(QStringLiteral("/c/:id"), labelPage(QStringLiteral("c")))});
        const RouteResolution resolution = resolver.resolve(QStringLiteral("/a"), QStringLiteral("payload"));
        QVERIFY(resolution.match);
        QCOMPARE(resolution.state.location(), QStringLiteral("/c/9"));
        QCOMPARE(resolution.state.fullPath, QStringLiteral("/c/:id"));
        QCOMPARE(resolution.state.pathParameter(QStringLiteral("id")), QStringLiteral("9"));
        QCOMPARE(resolution.state.extra.toString(), QStringLiteral("payload"));
        // One count for each step taken: "/a" to "/b", then "/b" to "/c/9".
        QCOMPARE(resolution.redirects, 2);
    }

    void redirectLimit_data()
    {
        QTest::addColumn<int>("chainLength");
        QTest::addColumn<bool>("reachesPage");
        QTest::newRow("1") << 1 << true;
        // These two rows fix the limit from both sides: five redirects still reach the page, a
        // sixth ends in an error.
        QTest::newRow("5 is the limit") << 5 << true;
        QTest::newRow("6 is too many") << 6 << false;
    }
    void redirectLimit()
    {
        QFETCH(int, chainLength);
        QFETCH(bool, reachesPage);

        QList<RouteDefinition> routes;
        // A length of 2 gives "/r0" to "/r1" and "/r1" to "/r2", with the page added below at
        // "/r2". The chain therefore takes exactly chainLength redirects from "/r0".
        for (int i = 0; i < chainLength; ++i)
            routes.append(
                RouteDefinition::redirectTo(QStringLiteral("/r%1").arg(i), QStringLiteral("/r%1").arg(i + 1)));
        routes.append(RouteDefinition::page(QStringLiteral("/r%1").arg(chainLength), labelPage(QStringLiteral("end"))));
        // The query is there to tell the starting location from the later ones. After a full chain
        // it has been replaced along with the path; after an error it must still be there.
        const RouteResolution resolution = RouteResolver(routes).resolve(QStringLiteral("/r0?k=v"));

        QCOMPARE(bool(resolution.match), reachesPage);
        if (reachesPage) {
            QCOMPARE(resolution.state.location(), QStringLiteral("/r%1").arg(chainLength));
            QCOMPARE(resolution.redirects, chainLength);
        } else {
            QCOMPARE(resolution.state.error, RouteResolver::tooManyRedirectsError);
            QCOMPARE(resolution.state.location(), QStringLiteral("/r0?k=v")); // what the user asked for
        }
    }

    void redirectLoopEndsInError()
    {
        // There is no separate error for a cycle: going back and forth between the two uses up the
        // same redirect limit. Without that limit, resolve() would never return here.
        const RouteResolver resolver({RouteDefinition::redirectTo(QStringLiteral("/x"), QStringLiteral("/y")),
                                      RouteDefinition::redirectTo(QStringLiteral("/y"), QStringLiteral("/x"))});
        const RouteResolution resolution = resolver.resolve(QStringLiteral("/x"));
        QVERIFY(!resolution.match);
        QCOMPARE(resolution.state.error, RouteResolver::tooManyRedirectsError);
    }

    // Checks both which redirect wins and which ones are asked at all, by having each one write
    // its name into a list. The answers of the parent and the top level can be changed between the
    // calls.
    void redirectOrder()
    {
        QStringList calls;
        // Held by reference in the parent's redirect, so a value assigned later takes effect in
        // the resolver that is already built. Empty means "let it through".
        std::optional<QString> parentAnswer;
        auto recording = [&calls](const QString &name,
                                  std::function<std::optional<QString>()> answer) -> RouteRedirect {
            // The list is captured by reference, but name and answer by value, as they are
            // parameters that end with this call while the redirect lives on inside the route.
            return [&calls, name, answer](QWidget *, const RouterState &state) -> std::optional<QString> {
                // The pattern is recorded along with the name. The parent, too, sees that of the
                // full match, "/team/member/:id", and not its own "/team".
                calls.append(name + QLatin1Char('@') + state.fullPath);
                return answer();
            };
        };
        RouteDefinition child = RouteDefinition::page(QStringLiteral("member/:id"), labelPage(QStringLiteral("m")))
                                    .withRedirect(recording(QStringLiteral("child"), [] {
                                        return std::optional<QString>(QStringLiteral("/home"));
                                    }));
        RouteDefinition parent =
            RouteDefinition::page(QStringLiteral("/team"), labelPage(QStringLiteral("t")), PageTransitionKind::fade,
                                  {child})
                .withRedirect(recording(QStringLiteral("parent"), [&parentAnswer] { return parentAnswer; }));
        std::optional<QString> topAnswer;
        RouteRedirect top = [&calls, &topAnswer](QWidget *, const RouterState &state) -> std::optional<QString> {
            // A redirect starts a new pass in which the top level is asked again for the target.
            // Recording just "/team" patterns and unmatched locations keeps those passes, for
            // "/home" or "/parent-target", out of the list.
            if (state.fullPath.startsWith(QLatin1String("/team")) || state.fullPath.isEmpty())
                calls.append(QStringLiteral("top@") + state.fullPath);
            return topAnswer;
        };
        const RouteResolver resolver(
            {parent, RouteDefinition::page(QStringLiteral("/home"), labelPage(QStringLiteral("h"))),
             RouteDefinition::page(QStringLiteral("/parent-target"), labelPage(QStringLiteral("p")))},
            top);

        // Top level first, then outermost inwards; the child's refusal wins when the parent lets it through.
        QCOMPARE(resolver.resolve(QStringLiteral("/team/member/3")).state.location(), QStringLiteral("/home"));
        // The order of the list is what is tested: the top level, then the parent, then the child,
        // all within the first pass.
        QCOMPARE(calls,
                 QStringList({u"top@/team/member/:id"_s, u"parent@/team/member/:id"_s, u"child@/team/member/:id"_s}));

        // A parent's redirect decides before the child is asked.
        calls.clear();
        parentAnswer = QStringLiteral("/parent-target");
        QCOMPARE(resolver.resolve(QStringLiteral("/team/member/3")).state.location(), QStringLiteral("/parent-target"));
        QCOMPARE(calls, QStringList({u"top@/team/member/:id"_s, u"parent@/team/member/:id"_s}));

        // A redirect to the location itself is no redirect: the next one is asked.
        calls.clear();
        parentAnswer = QStringLiteral("/team/member/3");
        QCOMPARE(resolver.resolve(QStringLiteral("/team/member/3")).state.location(), QStringLiteral("/home"));
        // The parent answered with the very location being resolved, which counts as letting it
        // through. So all three are asked, and the child's "/home" decides.
        QCOMPARE(calls.size(), 3);

        // The top-level redirect wins over every route's own; it also sees unmatched locations.
        calls.clear();
        // The top level now answers "/home" for everything, including the pass for "/home" itself.
        // That doesn't loop, because a target equal to the current location is not a redirect.
        topAnswer = QStringLiteral("/home");
        QCOMPARE(resolver.resolve(QStringLiteral("/team/member/3")).state.location(), QStringLiteral("/home"));
        QCOMPARE(calls, QStringList({u"top@/team/member/:id"_s}));
        calls.clear();
        QCOMPARE(resolver.resolve(QStringLiteral("/missing")).state.location(), QStringLiteral("/home"));
        // Nothing after the "@", because an unmatched location has no pattern. The top level is
        // asked even so, which lets it send unknown locations somewhere else.
        QCOMPARE(calls, QStringList({u"top@"_s}));
    }

    // --- navigation on widgets ---

    void goPushPop()
    {
        QWidget host;
        host.resize(900, 600);
        UrlRouter::Config config;
        config.routes = matchingTable();
        config.initialLocation = QStringLiteral("/login");
        UrlRouter router(config, &host);
        RouterNavigator *root = router.rootNavigator();
        QCOMPARE(router.location(), QStringLiteral("/login"));
        // QPointer turns null when the widget is deleted, which is how this test can tell a
        // covered page from a released one.
        QPointer<QWidget> login = root->currentPage();
        QCOMPARE(login->objectName(), QStringLiteral("login"));
        // The key is also set on the widget as a property, tying a page on the screen to its entry
        // in the router's stack.
        QCOMPARE(login->property("pageKey").toString(), router.state().pageKey);

        router.push(QStringLiteral("/contacts/7?tab=notes"), QStringLiteral("first"));
        QCOMPARE(router.stack().size(), 2);
        QCOMPARE(router.state().extra.toString(), QStringLiteral("first"));
        QCOMPARE(router.state().pathParameter(QStringLiteral("id")), QStringLiteral("7"));
        auto *contact = qobject_cast<QLabel *>(root->currentPage());
        QVERIFY(contact);
        QCOMPARE(contact->text(), QStringLiteral("contact|/contacts/7?tab=notes|first"));
        QVERIFY(login); // covered, kept alive
        // The host is never shown, so isVisible() would be false for any page. isHidden() reports
        // whether the page itself has been hidden, which still tells something here.
        QVERIFY(login->isHidden());

        // The same location pushed twice is two pages with their own keys.
        router.push(QStringLiteral("/contacts/7?tab=notes"), QStringLiteral("second"));
        QCOMPARE(router.stack().size(), 3);
        // The location can't serve as the identity of a page. Both entries have the same one, so
        // they need keys of their own.
        QVERIFY(router.stack().at(1).pageKey != router.stack().at(2).pageKey);

        QVERIFY(router.pop());
        QCOMPARE(router.state().extra.toString(), QStringLiteral("first"));
        QCOMPARE(root->currentPage(), contact);
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/login"));
        QCOMPARE(root->currentPage(), login.data()); // the same page, not a new one
        // The first page is never popped: pop() returns false and leaves the stack at one entry,
        // so there is always a page to show.
        QVERIFY(!router.pop());
        QCOMPARE(router.stack().size(), 1);

        // go replaces the whole stack.
        router.push(QStringLiteral("/contacts/new"));
        router.go(QStringLiteral("/files/a/b"), 42);
        QCOMPARE(router.stack().size(), 1);
        // The extra keeps its type on the way, an int in this case.
        QCOMPARE(router.state().extra, QVariant(42));
        QVERIFY(!router.canPop());
        // A replaced page may go some time after go() has returned, so the check waits instead of
        // testing at once.
        QTRY_VERIFY(!login); // removed pages are released
    }

    // A page that leaves with the focus hands it to the page that shows, not to the window's
    // control before the pages (a title bar's button), on a push, a pop and a go; a page
    // opened from the chrome takes it at its first control.
    void focusStaysWithThePages()
    {
        QWidget window;
        window.resize(900, 600);
        auto *column = new QVBoxLayout(&window);
        // Comes before the pages in the focus order, which makes it a likely place for Qt to move
        // the focus when the page that has it is hidden.
        auto *titleButton = new QPushButton(u"Back"_s, &window);
        column->addWidget(titleButton);
        const auto buttonPage = [](const QString &name) -> PageBuilder {
            return [name](const RouterState &) -> QWidget * {
                auto *page = new QWidget;
                page->setObjectName(name);
                auto *layout = new QVBoxLayout(page);
                layout->addWidget(new QPushButton(name, page));
                return page;
            };
        };
        UrlRouter::Config config;
        config.routes = {RouteDefinition::page(u"/a"_s, buttonPage(u"a"_s)),
                         RouteDefinition::page(u"/b"_s, buttonPage(u"b"_s)),
                         RouteDefinition::page(u"/c"_s, buttonPage(u"c"_s))};
        config.initialLocation = u"/a"_s;
        UrlRouter router(config, &window);
        column->addWidget(router.rootNavigator(), 1);
        window.show();
        QApplication::setActiveWindow(&window);
        // QApplication::focusWidget() gives a widget only while a window of the application is
        // active, so without this wait the checks below would compare against null.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // True if the current page or anything inside it has the focus. The page is fetched on
        // each call because each navigation changes it.
        const auto focusIsIn = [&router] {
            QWidget *page = router.rootNavigator()->currentPage();
            QWidget *focus = QApplication::focusWidget();
            return page && focus && (focus == page || page->isAncestorOf(focus));
        };
        // The case under test starts with the focus inside the page that is about to leave.
        router.rootNavigator()->currentPage()->findChild<QPushButton *>()->setFocus();
        QVERIFY(focusIsIn());
        router.push(u"/b"_s);
        QVERIFY(focusIsIn());
        QCOMPARE(router.rootNavigator()->currentPage()->objectName(), u"b"_s);
        // The new page's first control takes it, so Tab goes on from there.
        QCOMPARE(QApplication::focusWidget(), router.rootNavigator()->currentPage()->findChild<QPushButton *>());
        QVERIFY(router.pop());
        QVERIFY(focusIsIn());
        QCOMPARE(router.rootNavigator()->currentPage()->objectName(), u"a"_s);
        router.go(u"/c"_s);
        QVERIFY(focusIsIn());
        // Named separately because this is where the focus would end up if the router left the
        // choice to Qt.
        QVERIFY(QApplication::focusWidget() != titleButton);

        // Picked from outside the pages (a menu entry, Back) the new page takes it too.
        titleButton->setFocus(Qt::TabFocusReason);
        // The focus is on the title button and not in a page at this point, so there is nothing to
        // hand over; the new page has to take it by its own first control.
        router.push(u"/a"_s);
        QCOMPARE(QApplication::focusWidget(), router.rootNavigator()->currentPage()->findChild<QPushButton *>());
        // A field being typed in outside the pages keeps it.
        auto *search = new QLineEdit(&window);
        column->insertWidget(0, search);
        search->show();
        search->setFocus();
        router.push(u"/b"_s);
        // A line edit is treated differently from the button above: whoever is typing in a search
        // field must not lose the caret because a page opens behind it.
        QCOMPARE(QApplication::focusWidget(), search);
    }

    void poppedPageIsReleasedAfterItsTransition()
    {
        QWidget host;
        host.resize(900, 600);
        UrlRouter::Config config;
        config.routes = matchingTable();
        config.initialLocation = QStringLiteral("/login");
        UrlRouter router(config, &host);
        router.push(QStringLiteral("/team"));
        QPointer<QWidget> team = router.rootNavigator()->currentPage();
        QVERIFY(router.pop());
        // The page beneath is current as soon as pop() returns, while the one leaving may still be
        // on screen for its transition.
        QCOMPARE(router.rootNavigator()->currentPage()->objectName(), QStringLiteral("login"));
        // Waits for the deletion of the page that left. A page that stayed alive after its
        // transition would add up with each navigation.
        QTRY_VERIFY(!team);
        QCOMPARE(router.rootNavigator()->depth(), 1);
    }

    void shellPagesShowInsideTheShell()
    {
        QWidget host;
        host.resize(900, 600);
        // Shows whether the frame is built once and reused. A rebuilt frame could look the same in
        // the checks by object name.
        int framesBuilt = 0;
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(QStringLiteral("/login"), labelPage(QStringLiteral("login"))),
            RouteDefinition::shell(
                QStringLiteral("shell"),
                [&framesBuilt](const RouterState &, RouterNavigator *navigator) -> QWidget * {
                    ++framesBuilt;
                    auto *frame = new QWidget;
                    frame->setObjectName(QStringLiteral("frame"));
                    auto *layout = new QVBoxLayout(frame);
                    // The frame builder receives the shell's navigator and has to place it; adding
                    // it to the layout also makes it a child of the frame. Pages of the shell then
                    // appear inside the frame.
                    layout->addWidget(navigator);
                    return frame;
                },
                {RouteDefinition::page(QStringLiteral("/dashboard"), labelPage(QStringLiteral("dashboard"))),
                 RouteDefinition::page(QStringLiteral("/tasks/:taskId"), labelPage(QStringLiteral("task")))}),
        };
        config.initialLocation = QStringLiteral("/dashboard");
        UrlRouter router(config, &host);

        // At the root level the current page is the frame, not the dashboard, which sits one
        // navigator further down.
        QPointer<QWidget> frame = router.rootNavigator()->currentPage();
        QCOMPARE(frame->objectName(), QStringLiteral("frame"));
        QVERIFY(router.shellNavigator());
        QCOMPARE(router.shellNavigator()->objectName(), QStringLiteral("shell"));
        QCOMPARE(router.shellNavigator()->currentPage()->objectName(), QStringLiteral("dashboard"));
        // Works from a page deep inside the shell, so pages can find their router without being
        // handed a pointer to it.
        QCOMPARE(UrlRouter::of(router.shellNavigator()->currentPage()), &router);

        // Inside the shell the frame stays; only the shell's navigator changes.
        router.go(QStringLiteral("/tasks/5"));
        QCOMPARE(router.rootNavigator()->currentPage(), frame.data());
        QCOMPARE(router.shellNavigator()->currentPage()->objectName(), QStringLiteral("task"));
        router.push(QStringLiteral("/tasks/6"));
        // A shell route pushed over another shell route adds to the inner navigator: the root
        // stays at 1, the frame, while the shell goes from 1 to 2.
        QCOMPARE(router.rootNavigator()->depth(), 1);
        QCOMPARE(router.shellNavigator()->depth(), 2);
        QCOMPARE(framesBuilt, 1);

        // A page pushed under a name over a shell page shows inside the shell, with its frame.
        std::optional<QVariant> named;
        // pushPage() returns a task that completes when the page closes. The router is the context
        // of the callback, so it isn't run once the router is gone.
        QCoro::connect(router.pushPage(QStringLiteral("settings"), [] { return new QLabel(QStringLiteral("named")); }),
                       &router, [&](std::optional<QVariant> value) { named = value; });
        QCOMPARE(router.rootNavigator()->currentPage(), frame.data());
        QCOMPARE(router.shellNavigator()->depth(), 3);
        QCOMPARE(qobject_cast<QLabel *>(router.shellNavigator()->currentPage())->text(), QStringLiteral("named"));
        QVERIFY(router.pop(true));
        // The value given to pop() reaches the waiting caller through the task, possibly after
        // pop() has returned, hence the waiting comparison.
        QTRY_COMPARE(named, std::optional<QVariant>(true));
        QCOMPARE(router.shellNavigator()->depth(), 2);
        QCOMPARE(framesBuilt, 1);

        // A root page pushed over the shell covers it.
        router.push(QStringLiteral("/login"));
        QCOMPARE(router.rootNavigator()->depth(), 2);
        // The shell still exists beneath, as the next pop shows, but shellNavigator() answers for
        // the page in front, and that one lies outside any shell.
        QVERIFY(!router.shellNavigator());
        QVERIFY(router.pop());
        QCOMPARE(router.shellNavigator()->currentPage()->objectName(), QStringLiteral("task"));
        // The covered shell keeps its own pages: "/tasks/6" is in front again, not "/tasks/5" or
        // the dashboard.
        QCOMPARE(router.state().pathParameter(QStringLiteral("taskId")), QStringLiteral("6"));

        router.go(QStringLiteral("/login"));
        QVERIFY(!router.shellNavigator());
        // Leaving by go() gives up the frame as well, in contrast to the push above, which just
        // covered it.
        QTRY_VERIFY(!frame);
    }

    void errorPageForUnmatchedAndEndlessRedirects()
    {
        QWidget host;
        UrlRouter::Config config;
        config.routes = {RouteDefinition::page(QStringLiteral("/a"), labelPage(QStringLiteral("a"))),
                         RouteDefinition::redirectTo(QStringLiteral("/loop"), QStringLiteral("/loop2")),
                         RouteDefinition::redirectTo(QStringLiteral("/loop2"), QStringLiteral("/loop"))};
        config.initialLocation = QStringLiteral("/a");
        // The builder gets the same kind of state as a page. With the error and the location in
        // one text, the test can check both at once.
        config.errorPageBuilder = [](const RouterState &state) -> QWidget * {
            auto *label = new QLabel(state.error + QLatin1Char('|') + state.location());
            label->setObjectName(QStringLiteral("error"));
            return label;
        };
        UrlRouter router(config, &host);

        router.go(QStringLiteral("/b?x=1"));
        auto *page = qobject_cast<QLabel *>(router.rootNavigator()->currentPage());
        QCOMPARE(page->objectName(), QStringLiteral("error"));
        QCOMPARE(page->text(), RouteResolver::notFoundError + QStringLiteral("|/b?x=1"));
        // An error page has no route, so its pattern is empty. Code that reads fullPath has to
        // expect that.
        QVERIFY(router.state().fullPath.isEmpty());

        router.go(QStringLiteral("/loop"));
        page = qobject_cast<QLabel *>(router.rootNavigator()->currentPage());
        // The location shown is "/loop", the one asked for, and not whichever of the two the limit
        // happened to stop at.
        QCOMPARE(page->text(), RouteResolver::tooManyRedirectsError + QStringLiteral("|/loop"));
    }

    void transitions_data()
    {
        QTest::addColumn<PageTransitionKind>("kind");
        QTest::addColumn<TargetPlatform>("platform");
        QTest::addColumn<int>("motion");
        QTest::addColumn<int>("entryMs");
        QTest::addColumn<int>("reverseMs");
        // The side a slide comes from: 1 is the right and -1 the left. Rows with another motion
        // fill it in, but it is compared for slides alone.
        QTest::addColumn<int>("slideFrom");
        using M = TransitionStyle::Motion;
        // The plain fade is the one style with unequal times, 250 ms in and 300 ms back. The
        // platform-aware fade on the next row takes 300 ms both ways, so the two are not
        // interchangeable.
        QTest::newRow("fade") << PageTransitionKind::fade << TargetPlatform::windows << int(M::fade) << 250 << 300 << 1;
        QTest::newRow("platform-aware, Windows")
            << PageTransitionKind::platformAware << TargetPlatform::windows << int(M::fade) << 300 << 300 << 1;
        QTest::newRow("platform-aware, Linux")
            << PageTransitionKind::platformAware << TargetPlatform::linuxDesktop << int(M::fade) << 300 << 300 << 1;
        QTest::newRow("platform-aware, iOS")
            << PageTransitionKind::platformAware << TargetPlatform::iOS << int(M::slide) << 300 << 300 << 1;
        QTest::newRow("platform-aware, macOS")
            << PageTransitionKind::platformAware << TargetPlatform::macOS << int(M::slide) << 300 << 300 << 1;
        QTest::newRow("platform-aware, Android") << PageTransitionKind::platformAware << TargetPlatform::android
                                                 << int(M::slideEarlyFade) << 300 << 300 << 1;
        QTest::newRow("from the left") << PageTransitionKind::slideFromLeft << TargetPlatform::windows << int(M::slide)
                                       << 300 << 300 << -1;
        QTest::newRow("from the right") << PageTransitionKind::slideFromRight << TargetPlatform::windows
                                        << int(M::slide) << 300 << 300 << 1;
        QTest::newRow("scale") << PageTransitionKind::scale << TargetPlatform::windows << int(M::scale) << 300 << 300
                               << 1;
    }
    void transitions()
    {
        QFETCH(PageTransitionKind, kind);
        QFETCH(TargetPlatform, platform);
        QFETCH(int, motion);
        QFETCH(int, entryMs);
        QFETCH(int, reverseMs);
        QFETCH(int, slideFrom);
        const TransitionStyle style = PageTransitions::style(kind, platform);
        QCOMPARE(int(style.motion), motion);
        QCOMPARE(style.entryMs, entryMs);
        QCOMPARE(style.reverseMs, reverseMs);
        // For a fade or a scale the side has no effect, so its value is left open and not pinned
        // down by the test.
        if (motion == int(TransitionStyle::Motion::slide))
            QCOMPARE(style.slideFrom, slideFrom);
    }

    void transitionLeavesPageInPlace()
    {
        QWidget host;
        host.resize(800, 600);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(QStringLiteral("/a"), labelPage(QStringLiteral("a"))),
            RouteDefinition::page(QStringLiteral("/b"), labelPage(QStringLiteral("b")), PageTransitionKind::scale)};
        config.initialLocation = QStringLiteral("/a");
        UrlRouter router(config, &host);
        // The host has no layout that would size the navigator, so the test does it by hand.
        router.rootNavigator()->resize(800, 600);
        host.show();
        // Waits until the host is really on screen, so that the push below starts its transition
        // in an exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        router.push(QStringLiteral("/b"));
        QWidget *page = router.rootNavigator()->currentPage();
        // Resizing mid-transition ends it with the page filling the navigator.
        router.rootNavigator()->resize(700, 500);
        // Checked at once, without waiting: the resize itself has to settle the page. A page left
        // at the scaled size, or at the old 800 by 600, fails here.
        QCOMPARE(page->geometry(), QRect(0, 0, 700, 500));
        // An effect left on the page would keep drawing it through an offscreen image, so it has
        // to be gone after the transition. The size is then checked again, in case a late
        // animation step moved the page.
        QTRY_VERIFY(!page->graphicsEffect());
        QCOMPARE(page->geometry(), QRect(0, 0, 700, 500));
    }

    // --- the application's router ---

    void initialLocationAndDebugLine()
    {
        QWidget host;
        // Has to be set before the router is created, since the message is written during
        // creation. Qt Test also fails the test if the announced message never comes, so this line
        // is a check as well.
        QTest::ignoreMessage(QtDebugMsg, "[AppRouter] 🚀 Normal app launch, initial route: /login");
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        // The navigator becomes a child of the host that is passed in, so the host owns it.
        QCOMPARE(router->rootNavigator()->parentWidget(), &host);
    }

    void topLevelRedirect_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        // An empty value means that no router line at all may be logged, not that the line doesn't
        // matter.
        QTest::addColumn<QString>("logLine");

        const QString none;
        QTest::newRow("out: private page") << false << false << 900 << u"/tasks"_s << u"/login"_s
                                           << u"[ROUTER] Redirecting to /login: fullPath=/tasks loggedIn=false"_s;
        // The log names the pattern "/tasks/:id", so neither the id 12 nor "secret=s" from the
        // query ends up in the file.
        QTest::newRow("out: pattern, not values")
            << false << false << 900 << u"/tasks/12?secret=s"_s << u"/login"_s
            << u"[ROUTER] Redirecting to /login: fullPath=/tasks/:id loggedIn=false"_s;
        // Nothing matched, so the line has an empty pattern. Signed out, an unknown location leads
        // to sign-in and not to the page for unknown locations.
        QTest::newRow("out: unmatched") << false << false << 900 << u"/nowhere"_s << u"/login"_s
                                        << u"[ROUTER] Redirecting to /login: fullPath= loggedIn=false"_s;
        QTest::newRow("out: onboarding") << false << false << 900 << u"/onboarding/welcome"_s
                                         << u"/onboarding/welcome"_s << none;
        QTest::newRow("out: onboarding entry")
            << false << false << 900 << AppRoutes::onboardingEntry << AppRoutes::onboardingEntry << none;
        QTest::newRow("out: collect e-mail")
            << false << false << 900 << u"/collect-email?state=x"_s << u"/collect-email?state=x"_s << none;
        QTest::newRow("out: contact") << false << false << 900 << u"/contact"_s << u"/contact"_s << none;
        // Two rules work together here: "/help" redirects to "/contact", and the target must
        // itself be open to someone who is signed out.
        QTest::newRow("out: help goes on to contact") << false << false << 900 << u"/help"_s << u"/contact"_s << none;
        // The query has to come through unchanged, still encoded, because the page reads the
        // address and the token from it.
        QTest::newRow("out: reset link") << false << false << 900 << u"/reset-password?email=a%40b.c&token=tok-123"_s
                                         << u"/reset-password?email=a%40b.c&token=tok-123"_s << none;
        QTest::newRow("out: root") << false << false << 900 << u"/"_s << u"/login"_s << none;
        QTest::newRow("out: login") << false << false << 900 << u"/login"_s << u"/login"_s << none;
        // The home route depends on the window's width: 840 pixels is the first that gives
        // "/dashboard", and 839 still gives "/unified-home".
        QTest::newRow("in: root, 840") << true << false << 840 << u"/"_s << u"/dashboard"_s << none;
        QTest::newRow("in: root, 839") << true << false << 839 << u"/"_s << u"/unified-home"_s << none;
        QTest::newRow("in: login, 840") << true << false << 840 << u"/login"_s << u"/dashboard"_s << none;
        QTest::newRow("in: login, 839") << true << false << 839 << u"/login"_s << u"/unified-home"_s << none;
        // While a sign-in is in progress, "/login" is left alone although the user already counts
        // as signed in. The next row shows that this holds for "/login" only; "/" goes home as
        // usual.
        QTest::newRow("in: login while signing in") << true << true << 840 << u"/login"_s << u"/login"_s << none;
        QTest::newRow("in: root while signing in") << true << true << 840 << u"/"_s << u"/dashboard"_s << none;
        QTest::newRow("in: private page") << true << false << 840 << u"/tasks/5"_s << u"/tasks/5"_s << none;
        QTest::newRow("in: reset link") << true << false << 840 << u"/reset-password?token=t"_s
                                        << u"/reset-password?token=t"_s << none;
        QTest::newRow("in: onboarding") << true << false << 840 << u"/onboarding/welcome"_s << u"/onboarding/welcome"_s
                                        << none;
    }
    void topLevelRedirect()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, inProgress);
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QFETCH(QString, logLine);

        // Both flags are set before the router exists, so this test sees the redirect made by go()
        // and not a reaction to a change of state.
        AuthState::instance().setSignInInProgress(inProgress);
        AuthState::instance().setAuthenticated(signedIn);
        QWidget host;
        // The width must be set before navigating, because the redirect measures the host when it
        // picks the home route.
        host.resize(width, 600);
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        router->go(location);
        QCOMPARE(router->location(), expected);

        const QStringList lines = routerLogLines();
        if (logLine.isEmpty()) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        } else {
            // Exactly one line: creating the router, which starts at "/login", must not log
            // anything of its own.
            QCOMPARE(lines.size(), 1);
            // Whatever the log puts in front ends with "] ". Comparing from there on makes sure
            // that the message is complete and leaves the changing part, such as the time, out of
            // it.
            QVERIFY2(lines.first().endsWith(QStringLiteral("] ") + logLine), qPrintable(lines.first()));
        }
    }

    void reevaluatesOnAuthStateChange()
    {
        QWidget host;
        host.resize(840, 600);
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        QCOMPARE(router->location(), QStringLiteral("/login"));

        AuthState::instance().setAuthenticated(true);
        // No navigation is asked for here. The router listens to AuthState and checks its location
        // again, and it has done so by the time the setter returns.
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
        QVERIFY(router->shellNavigator());

        router->push(QStringLiteral("/tasks/3"));
        AuthState::instance().setAuthenticated(false);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        // Signing out replaces the stack and doesn't just cover it. Otherwise pop() could bring
        // back "/tasks/3" from the earlier session.
        QCOMPARE(router->stack().size(), 1);
        // Covers the whole test so far: signing in has not been logged, and signing out is logged
        // once, not once for each page on the stack.
        QCOMPARE(routerLogLines().size(), 1);
        QVERIFY(routerLogLines().first().endsWith(QStringLiteral("fullPath=/tasks/:id loggedIn=false")));

        // A sign-in page finishing its own navigation keeps "/login" until it is done.
        AuthState::instance().setSignInInProgress(true);
        // The progress flag has to be set before this line. In the other order the router would
        // already have left "/login" for "/dashboard".
        AuthState::instance().setAuthenticated(true);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        AuthState::instance().setSignInInProgress(false);
        // Clearing the flag is enough to trigger the check that was held back; AuthState needs no
        // second change of the signed-in flag.
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
    }

    void homeRoute_data()
    {
        QTest::addColumn<std::optional<SessionContext>>("session");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("home");

        SessionContext member;
        // One membership is enough, even with all its fields at their defaults: what counts is
        // that the list isn't empty. The "nobody" session below has the same list with no entries
        // and goes to onboarding.
        member.teamMemberships = QList<SessionTeamMembership>{SessionTeamMembership{}};
        SessionContext supporter;
        supporter.supporterOf = {SupporterOf{QStringLiteral("leader")}};
        SessionContext nobody;
        nobody.teamMemberships = QList<SessionTeamMembership>{};
        // The flag claims a workspace, but the session carries no record of one. The expected
        // result is onboarding, so the flag alone doesn't open the dashboard.
        SessionContext workspaceFlagOnly;
        workspaceFlagOnly.hasOwnWorkspace = true;

        QTest::newRow("operator, 840") << std::optional(operatorSession(true)) << 840 << "/dashboard";
        QTest::newRow("operator, 839") << std::optional(operatorSession(true)) << 839 << "/unified-home";
        QTest::newRow("operator, onboarding open")
            << std::optional(operatorSession(false)) << 1200 << AppRoutes::onboardingEntry;
        QTest::newRow("workspace record absent")
            << std::optional(workspaceFlagOnly) << 1200 << AppRoutes::onboardingEntry;
        QTest::newRow("team member, 840") << std::optional(member) << 840 << "/dashboard";
        QTest::newRow("team member, 600") << std::optional(member) << 600 << "/unified-home";
        // A supporter goes to a home of their own, even at a width of 1200 that would give others
        // the dashboard.
        QTest::newRow("supporter only") << std::optional(supporter) << 1200 << "/supporter-home";
        QTest::newRow("no capacity") << std::optional(nobody) << 1200 << AppRoutes::onboardingEntry;
        // An empty optional, unlike a session with nothing in it: without a session the answer is
        // "/login", with an empty one it is onboarding.
        QTest::newRow("no session") << std::optional<SessionContext>() << 1200 << "/login";
    }
    void homeRoute()
    {
        QFETCH(std::optional<SessionContext>, session);
        QFETCH(int, width);
        QFETCH(QString, home);

        AuthService::instance().setSessionContextForTesting(session);
        QWidget window;
        window.resize(width, 600);
        // A child is passed and not the window, so the function has to find the window by itself.
        auto *inner = new QWidget(&window);
        inner->resize(100, 100); // the window's width counts, not the widget's
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(inner), home);
    }

    void notFoundPage()
    {
        // Signed out, the redirect to "/login" would come first and the page under test would
        // never be built.
        AuthState::instance().setAuthenticated(true);
        QWidget host;
        host.resize(900, 600);
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        // Contains an encoded "<b>" so the page is tried with markup in the location. It has to
        // show the text as it was asked for, and the plain text format checked below keeps a
        // QLabel from reading it as rich text.
        const QString attempted = QStringLiteral("/no/such/page?x=1&y=%3Cb%3E");
        router->go(attempted);

        auto *page = qobject_cast<NotFoundPage *>(router->rootNavigator()->currentPage());
        QVERIFY(page);
        // The full title is read from the accessible name, which stays the same whatever the label
        // displays.
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("pageTopBarTitle"))->accessibleName(),
                 QStringLiteral("Page not found | ") + BrandConfig::appName());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("headline"))->text(),
                 QStringLiteral("We couldn't find that page"));
        auto *location = page->findChild<QLabel *>(QStringLiteral("location"));
        QCOMPARE(location->text(), attempted);
        QCOMPARE(location->textFormat(), Qt::PlainText);
        auto *home = page->findChild<QAbstractButton *>(QStringLiteral("goHomeButton"));
        QCOMPARE(home->text(), QStringLiteral("Go home"));
        // The icon is the secondary text at half opacity, in the mode in effect.
        auto *icon = page->findChild<QLabel *>(QStringLiteral("icon"));
        // The page is already open when the mode changes, so the icon has to follow the theme and
        // not keep the colour it was built with. Light mode comes last and is what later tests
        // start with.
        for (bool dark : {true, false}) {
            AppTheme::applyDarkMode(dark);
            QCOMPARE(icon->palette().color(QPalette::WindowText), withAlpha(AppTheme::txtSecondary(), 0.5));
        }

        QTest::mouseClick(home, Qt::LeftButton);
        // The session from init() and the host's width of 900, which is above 840, make
        // "/dashboard" the home route here.
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));

        router->go(attempted);
        // The earlier page was replaced by the click, so its pointer can't be used again; the new
        // one has to be fetched.
        page = qobject_cast<NotFoundPage *>(router->rootNavigator()->currentPage());
        QTest::mouseClick(page->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
        // go() had put the page alone on the stack, so Back had nothing to return to and led to
        // the home route by replacing it.
        QVERIFY(!router->canPop()); // went, not pushed
    }

    void placeholderPagesInTheShell()
    {
        AuthState::instance().setAuthenticated(true);
        QWidget host;
        host.resize(900, 600);
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        // A page still waiting for its own build.
        router->go(QStringLiteral("/automation"));
        QCOMPARE(router->state().fullPath, QStringLiteral("/automation"));
        QVERIFY(router->shellNavigator());
        QCOMPARE(router->shellNavigator()->objectName(), AppRoutes::shellNavigatorLabel);
        QWidget *page = router->currentPage();
        // These two checks come first because the comparison below uses both labels without
        // testing them for null.
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("appBarTitle")));
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("headline")));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(),
                 page->findChild<QLabel *>(QStringLiteral("headline"))->text());
        // Both in the theme's medium headline.
        for (const char *name : {"appBarTitle", "headline"}) {
            const QFont font = page->findChild<QLabel *>(QString::fromLatin1(name))->font();
            // The expected values are read from the theme, so a change of its type scale doesn't
            // break the test, while a label with another font does.
            QCOMPARE(font.pixelSize(), AppTheme::headlineMedium().pixelSize);
            QCOMPARE(int(font.weight()), AppTheme::headlineMedium().weight);
            // QFont keeps the spacing in 1/64 px.
            QVERIFY(qAbs(font.letterSpacing() - AppTheme::headlineMedium().letterSpacing) < 1.0 / 64);
        }
    }

    // Outside the shell, "Contact us" heads itself with the window's bar: its title and a way
    // back, clear of the caption buttons, over the separator.
    void contactPageHasTheWindowsBar()
    {
        AuthState::instance().setAuthenticated(false);
        QWidget host;
        host.resize(900, 600);
        auto router = AppRouter::createRouter(ServiceLocator::instance().services(), &host);
        auto *column = new QVBoxLayout(&host);
        // In the layout the navigator fills the host from its upper edge, which the check for a
        // top of 0 depends on.
        column->addWidget(router->rootNavigator());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        router->go(QStringLiteral("/login"));
        // Pushed over "/login" so that there is a page for the back button to return to.
        router->push(QStringLiteral("/contact"));
        QWidget *page = router->currentPage();
        auto *bar = page->findChild<PageTopBar *>();
        // isVisible() is true only if the whole chain of parents is shown, which is why the host
        // was shown and waited for above.
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->geometry().top(), 0);
        QCOMPARE(bar->height(), PageTopBar::barHeight);
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Contact us | ") + BrandConfig::appName());
        const auto *inPageTitle = page->findChild<QLabel *>(QStringLiteral("appBarTitle"));
        // The page may have a title of its own or not, but it must not show one beside the bar, or
        // the heading would appear twice.
        QVERIFY(!inPageTitle || !inPageTitle->isVisible());
        QVERIFY(bar->backButton()->isVisible());
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(router->location(), QStringLiteral("/login"));
    }

    // --- pages pushed under a name ---

    // A named page covers the location beneath and hands its closing value to whoever pushed it;
    // any other way out (back, go) completes with none.
    void namedPageCompletesWithItsResult()
    {
        QWidget host;
        host.resize(900, 600);
        UrlRouter::Config config;
        config.routes = matchingTable();
        config.initialLocation = QStringLiteral("/login");
        UrlRouter router(config, &host);

        // Two levels, because there are three outcomes: the outer one is empty while the page is
        // open, the inner one is empty if it closed without a value, and otherwise it holds the
        // value.
        std::optional<std::optional<QVariant>> closedWith;
        auto waitFor = [&](QCoro::Task<std::optional<QVariant>> task) {
            // Cleared before waiting again, or the result of the previous page could satisfy the
            // next check.
            closedWith.reset();
            // A QCoro task can't be copied, so it is moved on to the connection, which calls back
            // once when the page has closed.
            QCoro::connect(std::move(task), &router, [&](std::optional<QVariant> value) { closedWith = value; });
        };

        waitFor(router.pushPage(QStringLiteral("wizard:first"), [] { return new QLabel(QStringLiteral("first")); }));
        QCOMPARE(router.stack().size(), 2);
        QCOMPARE(router.state().name, QStringLiteral("wizard:first"));
        QCOMPARE(router.location(), QStringLiteral("/login")); // a page, not a location
        QCOMPARE(qobject_cast<QLabel *>(router.currentPage())->text(), QStringLiteral("first"));
        QVERIFY(UrlRouter::of(router.currentPage()) == &router);
        // Makes sure that the task is still waiting. A task that completed at once with no value
        // would otherwise go unnoticed.
        QVERIFY(!closedWith);
        QVERIFY(router.pop(QStringLiteral("done")));
        QTRY_COMPARE(closedWith, std::optional<std::optional<QVariant>>(QVariant(QStringLiteral("done"))));
        QCOMPARE(router.stack().size(), 1);

        waitFor(router.pushPage(QStringLiteral("sheet"), [] { return new QLabel; }));
        QVERIFY(router.pop()); // back: no value
        QTRY_COMPARE(closedWith, std::optional<std::optional<QVariant>>(std::optional<QVariant>()));

        waitFor(router.pushPage(QStringLiteral("sheet"), [] { return new QLabel; }));
        router.go(QStringLiteral("/files/a/b"));
        // go() removes the page without asking it, yet the caller must still be told, or its
        // coroutine would wait for ever.
        QTRY_COMPARE(closedWith, std::optional<std::optional<QVariant>>(std::optional<QVariant>()));
    }

    // Closing a set-up flow pops every "wizard:" page and stops at the first other route, which
    // stays; only the page in front closes with the value.
    void popWizardRoutesStopsAtTheFirstOtherRoute()
    {
        QWidget host;
        host.resize(900, 600);
        UrlRouter::Config config;
        config.routes = matchingTable();
        config.initialLocation = QStringLiteral("/login");
        UrlRouter router(config, &host);
        router.push(QStringLiteral("/contacts/7"));
        // Filled in the order in which the pages close, from the front backwards, not in the order
        // they were pushed.
        QList<std::optional<QVariant>> results;
        auto pushNamed = [&](const QString &name) {
            QCoro::connect(router.pushPage(name, [] { return new QLabel; }), &router,
                           [&](std::optional<QVariant> value) { results.append(value); });
        };
        pushNamed(QStringLiteral("settings")); // not a wizard name: it stays
        pushNamed(QStringLiteral("wizard:byok-razorpay"));
        pushNamed(QStringLiteral("wizard:connection-settings"));
        // "/login", "/contacts/7", "settings" and the two "wizard:" pages.
        QCOMPARE(router.stack().size(), 5);

        // Returns the number of pages closed: 5 less 2 leaves the 3 checked next.
        QCOMPARE(router.popWizardRoutes(true), 2);
        QCOMPARE(router.stack().size(), 3);
        QCOMPARE(router.state().name, QStringLiteral("settings"));
        // The value goes to "wizard:connection-settings", the page in front. The one beneath it
        // closes with none, and "settings" adds no entry because it is still open.
        QTRY_COMPARE(results, (QList<std::optional<QVariant>>{QVariant(true), std::nullopt}));
        // The widgets have to follow the stack: with three entries left, three pages remain in the
        // navigator.
        QTRY_COMPARE(router.rootNavigator()->depth(), 3);

        // Nothing to pop: nothing changes.
        QCOMPARE(router.popWizardRoutes(true), 0);
        QCOMPARE(router.stack().size(), 3);
        // The last page always stays, whatever its name.
        router.go(QStringLiteral("/login"));
        pushNamed(QStringLiteral("wizard:a"));
        // The condition is never met, so popping goes on until one page is left. Two entries are
        // on the stack, so exactly one is closed.
        QCOMPARE(router.popUntil([](const RouterState &) { return false; }), 1);
        QCOMPARE(router.stack().size(), 1);
    }

    // A waiter learns of a router that goes away.
    void namedPageEndsWithTheRouter()
    {
        QWidget host;
        UrlRouter::Config config;
        config.routes = matchingTable();
        config.initialLocation = QStringLiteral("/login");
        // Held by pointer so that the test can destroy the router while the host and the waiting
        // callback live on.
        auto router = std::make_unique<UrlRouter>(config, &host);
        bool ended = false;
        // The context is the host and not the router, as in the tests above. A callback tied to
        // the router would be dropped along with it, and the end of the wait could not be seen.
        QCoro::connect(router->pushPage(QStringLiteral("wizard:a"), [] { return new QLabel; }), &host,
                       [&](std::optional<QVariant> value) { ended = !value; });
        // Destroying the router has to complete the open task without a value. The callback sets
        // the flag only in that case, so a real value would fail the check as well.
        router.reset();
        QTRY_VERIFY(ended);
    }
};

// Provides main() with the application object that the widgets need. The include after it brings
// in the generated meta-object code, required because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(RouterTest)
#include "tst_router.moc"
