#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "providers/vertical_onboarding_provider.h"
#include "providers/vertical_onboarding_service.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "services/records/user_service.h"
#include "test_async.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

const QString kStateKey = QString::fromLatin1(VerticalOnboardingState::preferenceKey);

QStringList idsOf(const QList<PersonaRole> &roles)
{
    QStringList out;
    for (const PersonaRole &r : roles)
        out << r.id;
    return out;
}

QJsonObject storedState()
{
    const std::optional<QString> text = Preferences::getString(kStateKey);
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

// A store whose writes fail, as a full or read-only disk would.
class FailingWrites : public VerticalOnboardingService {
public:
    void saveState(const VerticalOnboardingState &) override { throw std::runtime_error("disk full"); }
};

} // namespace

class OnboardingEntryTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        Preferences::remove(kStateKey);
        DataCache::clearAll();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the persona catalogue ----

    void rolesPerAccountType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("self") << u"self"_s
                              << QStringList{u"founder"_s, u"business-leader"_s, u"politician"_s, u"celebrity"_s,
                                             u"content-creator"_s};
        QTest::newRow("business") << u"business"_s
                                  << QStringList{u"store"_s,         u"restaurant-chain"_s, u"brand"_s,
                                                 u"digital-brand"_s, u"vc-fund"_s,          u"poultry-farm"_s};
        QTest::newRow("unknown type") << u"team"_s << QStringList{};
    }
    void rolesPerAccountType()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(personaRolesFor(type)), ids);
    }

    void everyRoleHasFourOutcomesAndSixLines()
    {
        QList<PersonaRole> all = personaRoles();
        all << freestyleRole();
        QCOMPARE(all.size(), 12);
        QSet<QString> ids;
        for (const PersonaRole &role : all) {
            QCOMPARE(role.outcomes.size(), 4);
            QCOMPARE(role.flavorLines.size(), 6);
            for (const QString &line : role.flavorLines)
                QVERIFY2(line.endsWith(u'.'), qPrintable(line));
            QVERIFY(role.icon != 0);
            QVERIFY(!role.accountTypes.isEmpty());
            ids.insert(role.id);
        }
        QCOMPARE(ids.size(), all.size());
        QCOMPARE(freestyleRole().accountTypes, (QSet<QString>{u"self"_s, u"business"_s}));
        QCOMPARE(freestyleRole().outcomes.first(), u"I research your world from what you tell me and what is public"_s);
        QCOMPARE(personaRoles().last().flavorLines.last(), u"Quietly building a picture of your farm activity."_s);
    }

    void findRoleById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label"); // empty: none
        QTest::addColumn<QString>("professionType");
        QTest::newRow("freestyle is found though not listed") << u"freestyle"_s << u"Something else"_s << u"OTHER"_s;
        QTest::newRow("founder") << u"founder"_s << u"Founder"_s << u"FOUNDER"_s;
        QTest::newRow("celebrity sends its own wire value") << u"celebrity"_s << u"Celebrity"_s << u"INFLUENCER"_s;
        QTest::newRow("the label is not an id") << u"Founder"_s << QString() << QString();
        QTest::newRow("the wire value is not an id") << u"FOUNDER"_s << QString() << QString();
        QTest::newRow("an id of another build") << u"astronaut"_s << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void findRoleById()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, professionType);
        const std::optional<PersonaRole> role = solmek::findRoleById(id);
        QCOMPARE(role.has_value(), !label.isEmpty());
        if (role) {
            QCOMPARE(role->label, label);
            QCOMPARE(role->professionType, professionType);
        }
    }

    // ---- the local onboarding selections ----

    void storedTextIsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("vertical");   // "-" for none
        QTest::addColumn<QString>("selections"); // "k=v,…"
        QTest::addColumn<bool>("completed");
        QTest::newRow("nothing stored") << QString() << u"-"_s << QString() << false;
        QTest::newRow("a number as vertical empties all")
            << uR"({"verticalId":3,"selections":{"role":"founder"}})"_s << u"-"_s << QString() << false;
        QTest::newRow("only string answers are kept")
            << uR"({"verticalId":"default","selections":{"role":"founder","n":4}})"_s << u"default"_s
            << u"role=founder"_s << false;
        QTest::newRow("selections not a map")
            << uR"({"verticalId":null,"selections":[1]})"_s << u"-"_s << QString() << false;
        QTest::newRow("completion time read")
            << uR"({"selections":{},"completedAt":"2026-03-01T10:20:30.000"})"_s << u"-"_s << QString() << true;
        QTest::newRow("unparsable time is absent")
            << uR"({"verticalId":"poultry","completedAt":"yesterday"})"_s << u"poultry"_s << QString() << false;
        QTest::newRow("not json") << u"{oops"_s << u"-"_s << QString() << false;
        QTest::newRow("an array") << u"[1,2]"_s << u"-"_s << QString() << false;
    }
    void storedTextIsRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, vertical);
        QFETCH(QString, selections);
        QFETCH(bool, completed);
        if (!stored.isNull())
            Preferences::setValue(kStateKey, stored);
        VerticalOnboardingProvider model;
        QVERIFY(model.isHydrated());
        QCOMPARE(model.state().verticalId.value_or(u"-"_s), vertical);
        QStringList pairs;
        for (auto it = model.state().selections.begin(); it != model.state().selections.end(); ++it)
            pairs << it.key() + u'=' + it.value();
        QCOMPARE(pairs.join(u','), selections);
        QCOMPARE(model.state().completedAt.has_value(), completed);
    }

    void operationsStoreThenNotify()
    {
        VerticalOnboardingProvider model;
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        // An answer before any vertical is kept without one.
        QVERIFY(!failureOf(model.select(u"role"_s, u"founder"_s)));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
        QVERIFY(!model.state().verticalId);
        QVERIFY(!failureOf(model.complete()));
        QVERIFY(model.state().completedAt);
        // Choosing a vertical on a completed state keeps the time and drops the answers.
        QVERIFY(!failureOf(model.selectVertical(u"political"_s)));
        QVERIFY(model.state().completedAt);
        QVERIFY(model.state().selections.isEmpty());
        QVERIFY(!failureOf(model.select(u"role"_s, u"party"_s)));
        QVERIFY(!failureOf(model.select(u"role"_s, u"politician"_s))); // replaces the earlier answer
        QCOMPARE(changed.size(), 5);
        const QJsonObject stored = storedState();
        QCOMPARE(stored.value(u"verticalId"_s).toString(), u"political"_s);
        QCOMPARE(stored.value(u"selections"_s).toObject(), (QJsonObject{{u"role"_s, u"politician"_s}}));
        QVERIFY(!stored.value(u"completedAt"_s).toString().isEmpty());
        QVERIFY(!stored.value(u"completedAt"_s).toString().endsWith(u'Z'));
        // What was stored is what a new model reads.
        VerticalOnboardingProvider again;
        QCOMPARE(again.state(), model.state());

        QVERIFY(!failureOf(model.reset()));
        QCOMPARE(model.state(), VerticalOnboardingState{});
        QVERIFY(!Preferences::contains(kStateKey));
        QCOMPARE(changed.size(), 6);
    }

    void goBack_data()
    {
        QTest::addColumn<QString>("vertical"); // empty: none chosen
        QTest::addColumn<QString>("answerStep");
        QTest::addColumn<QString>("verticalAfter"); // "-" for none
        QTest::addColumn<int>("answersAfter");
        QTest::newRow("the answer goes first") << u"political"_s << u"role"_s << u"political"_s << 0;
        QTest::newRow("then the vertical") << u"poultry"_s << QString() << u"-"_s << 0;
        QTest::newRow("an answer of another step") << u"poultry"_s << u"role"_s << u"-"_s << 0;
        QTest::newRow("default is no vertical of the catalogue") << u"default"_s << u"role"_s << u"-"_s << 0;
    }
    void goBack()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, answerStep);
        QFETCH(QString, verticalAfter);
        QFETCH(int, answersAfter);
        VerticalOnboardingProvider model;
        QVERIFY(!failureOf(model.selectVertical(vertical)));
        if (!answerStep.isEmpty())
            QVERIFY(!failureOf(model.select(answerStep, u"x"_s)));
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(!failureOf(model.goBack()));
        QCOMPARE(model.state().verticalId.value_or(u"-"_s), verticalAfter);
        QCOMPARE(model.state().selections.size(), answersAfter);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(VerticalOnboardingProvider().state(), model.state());
    }

    void goBackWithoutVerticalDoesNothing()
    {
        VerticalOnboardingProvider model;
        QVERIFY(!failureOf(model.select(u"role"_s, u"founder"_s)));
        Preferences::remove(kStateKey);
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(!failureOf(model.goBack()));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!Preferences::contains(kStateKey));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
    }

    void failedWriteReplacesStateWithoutNotice()
    {
        VerticalOnboardingProvider model(std::make_unique<FailingWrites>());
        QSignalSpy changed(&model, &VerticalOnboardingProvider::changed);
        QVERIFY(failureOf(model.select(u"role"_s, u"founder"_s)));
        QCOMPARE(model.state().selections.value(u"role"_s), u"founder"_s);
        QCOMPARE(changed.size(), 0);
    }

    void signOutEmptiesTheSelections()
    {
        AuthState::instance().setAuthenticated(true);
        {
            RootScope scope;
            QVERIFY(!failureOf(scope.verticalOnboarding().select(u"role"_s, u"founder"_s)));
            QVERIFY(!failureOf(scope.verticalOnboarding().select(u"accountType"_s, u"self"_s)));
            AuthState::instance().setAuthenticated(false);
            QTRY_VERIFY(scope.verticalOnboarding().state().selections.isEmpty());
            QVERIFY(!Preferences::contains(kStateKey));
        }
        AuthState::instance().setAuthenticated(true);
    }

    // ---- the profile read ----

    void profileRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected"); // compact JSON, "none" or "throws"
        QTest::newRow("a map") << 200 << uR"({"data":{"name":"Ada"}})"_s << uR"({"data":{"name":"Ada"}})"_s;
        QTest::newRow("a list is none") << 200 << u"[1]"_s << u"none"_s;
        QTest::newRow("a failure with nothing cached throws") << 500 << u"{}"_s << u"throws"_s;
    }
    void profileRead()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::text(status, body.toUtf8(), "application/json"));
        if (expected == u"throws"_s) {
            QVERIFY(failureOf(UserService::fetchUserProfile()));
            return;
        }
        const std::optional<QJsonObject> profile = QCoro::waitFor(UserService::fetchUserProfile());
        if (expected == u"none"_s) {
            QVERIFY(!profile);
            return;
        }
        QVERIFY(profile);
        QCOMPARE(QString::fromUtf8(QJsonDocument(*profile).toJson(QJsonDocument::Compact)), expected);
        // A fresh copy answers the next read from the cache.
        m_backend.clearRequests();
        const std::optional<QJsonObject> again = QCoro::waitFor(UserService::fetchUserProfile());
        QCOMPARE(again, profile);
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).size() <= 1); // the background refresh only
    }
};

QTEST_MAIN(OnboardingEntryTest)
#include "tst_onboarding_entry.moc"
