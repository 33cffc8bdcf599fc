// The onboarding strategist cards (the question primitive, the ratification card and its
// adapter) and the strategy proposal card with the restrategize start, driven through their
// controls.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include "features/goals/restrategize_start.h"
#include "features/goals/strategy_proposal_card.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "models/entity_records.h"
#include "theme/app_fonts.h"
#include "utils/cron_label.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QuestionCardDisplay question(int defaultIndex, QList<int> *submitted, QList<int> *defaults)
{
    QuestionCardDisplay d;
    d.question = u"Which kind of business are you?"_s;
    d.options = {u"Bakery"_s, u"Café"_s, u"Restaurant"_s};
    d.defaultIndex = defaultIndex;
    d.reasoning = u"Your site lists a daily bread menu."_s;
    d.reasoningSource = u"Step 6 category inference"_s;
    d.subtitle = u"One quick check"_s;
    d.eyebrow = u"Step 2 of 5"_s;
    d.onSubmit = [submitted](int index, const QString &freeText) {
        QVERIFY(freeText.isEmpty());
        submitted->append(index);
    };
    d.onUseDefault = [defaults](int index) { defaults->append(index); };
    return d;
}

Strategy strategyFrom(const QJsonObject &json) { return Strategy::fromJson(json); }

} // namespace

class StrategistCardsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the strategist question ----

    void questionPrimitiveDefaultAndPicks()
    {
        QList<int> submitted;
        QList<int> defaults;
        QuestionCardPrimitive card(question(2, &submitted, &defaults));
        card.resize(600, 500);
        card.show();
        QCOMPARE(card.chips().size(), 3);
        QVERIFY(card.chips().at(2)->isChecked() && card.chips().at(2)->isRecommended());
        QCOMPARE(accessible(card.chips().at(2))->text(QAccessible::Name), u"Restaurant, recommended"_s);
        QVERIFY(accessible(card.chips().at(2))->state().checked);
        // Continue right away hands over the default and no text.
        QTest::mouseClick(card.continueButton(), Qt::LeftButton);
        QCOMPARE(submitted, QList<int>{2});
        QTest::mouseClick(card.chips().at(0), Qt::LeftButton);
        QVERIFY(card.chips().at(0)->isChecked() && !card.chips().at(2)->isChecked());
        QVERIFY(card.chips().at(2)->isRecommended());
        QTest::mouseClick(card.continueButton(), Qt::LeftButton);
        QCOMPARE(submitted, (QList<int>{2, 0}));
        QTest::mouseClick(card.useDefaultButton(), Qt::LeftButton);
        QCOMPARE(defaults, QList<int>{2});
        // The note opens and shows its fixed source.
        QVERIFY(!card.reasoningBox()->isVisible());
        QTest::mouseClick(card.reasoningHeader(), Qt::LeftButton);
        QVERIFY(card.reasoningBox()->isVisible());
        QVERIFY(readTexts(&card).contains(u"Source: Step 6 category inference"_s));
        QCOMPARE(accessible(card.useDefaultButton())->text(QAccessible::Name), u"Use default"_s);
        QCOMPARE(accessible(card.continueButton())->text(QAccessible::Name), u"Continue"_s);
    }

    void questionPrimitiveBusyAndNextQuestion()
    {
        QList<int> submitted;
        QList<int> defaults;
        QuestionCardDisplay d = question(1, &submitted, &defaults);
        d.busy = true;
        QuestionCardPrimitive card(d);
        card.show();
        QTest::mouseClick(card.continueButton(), Qt::LeftButton);
        QTest::mouseClick(card.useDefaultButton(), Qt::LeftButton);
        QVERIFY(submitted.isEmpty() && defaults.isEmpty());
        d.busy = false;
        card.setDisplay(d);
        QTest::mouseClick(card.chips().at(2), Qt::LeftButton);
        QCOMPARE(card.currentIndex(), 2);
        // The next question has two options and its own default: the old pick does not carry.
        QuestionCardDisplay next = question(0, &submitted, &defaults);
        next.question = u"Do you take bookings?"_s;
        next.options = {u"Yes"_s, u"No"_s};
        card.setDisplay(next);
        QCOMPARE(card.chips().size(), 2);
        QCOMPARE(card.currentIndex(), 0);
        QTest::mouseClick(card.continueButton(), Qt::LeftButton);
        QCOMPARE(submitted, QList<int>{0});
        // A default outside the options is held to them.
        next.defaultIndex = 9;
        next.question = u"Again?"_s;
        card.setDisplay(next);
        QCOMPARE(card.currentIndex(), 1);
    }

    // ---- the ratification card and its adapter ----

    void cadenceSentences_data()
    {
        QTest::addColumn<std::optional<int>>("window");
        QTest::addColumn<QString>("sentence");
        const QString later =
            u"I'll set the cadence once we lock this in. You can always retune it from the Strategy page."_s;
        QTest::newRow("absent") << std::optional<int>() << later;
        QTest::newRow("0") << std::optional<int>(0) << later;
        QTest::newRow("1") << std::optional<int>(1) << u"I'll check in nearly real-time."_s;
        QTest::newRow("90") << std::optional<int>(90) << u"I'll check in every 90 minutes."_s;
        QTest::newRow("91") << std::optional<int>(91) << u"I'll check in every 2 hours."_s;
        QTest::newRow("150") << std::optional<int>(150) << u"I'll check in every 3 hours."_s;
        QTest::newRow("1440") << std::optional<int>(1440) << u"I'll check in once a day."_s;
        QTest::newRow("2159") << std::optional<int>(2159) << u"I'll check in once a day."_s;
        QTest::newRow("2160") << std::optional<int>(2160) << u"I'll check in every 2 days."_s;
        QTest::newRow("10079") << std::optional<int>(10079) << u"I'll check in every 7 days."_s;
        QTest::newRow("10080") << std::optional<int>(10080) << u"I'll check in weekly."_s;
        QTest::newRow("15120") << std::optional<int>(15120) << u"I'll check in every 2 weeks."_s;
        QTest::newRow("30240") << std::optional<int>(30240) << u"I'll check in every 3 weeks."_s;
    }
    void cadenceSentences()
    {
        QFETCH(std::optional<int>, window);
        QFETCH(QString, sentence);
        OnboardingStrategyProposal p;
        p.aggregationWindowMinutes = window;
        QCOMPARE(onboardingProposalToRatification(p).cadenceProse, sentence);
    }

    void adapterAndSections()
    {
        OnboardingStrategyProposal p;
        p.narrative = u"Quiet Tuesdays, full Fridays."_s;
        StrategyRatificationDisplay bare = onboardingProposalToRatification(p);
        QCOMPARE(bare.name, u"Here's the plan I'd run for you."_s);
        QCOMPARE(bare.narrative, p.narrative);
        StrategyRatificationPrimitive two(bare);
        QCOMPARE(two.sectionTitles(), (QStringList{u"How often I will check"_s, u"Why I think this will work"_s}));
        QVERIFY(two.sections().first()->isExpanded());

        int lockIns = 0;
        p.name = u"Fill the Tuesdays"_s;
        p.subjectNames = QStringList{u"a"_s, u"b"_s, u"c"_s};
        p.routineDescriptions = QStringList{u"Post the specials"_s};
        p.overlapAdvisory = u"  Overlaps your lunch plan.  "_s;
        p.competitionWarnings = {{u"  Shares the same reviews.  "_s, u"st-1"_s}, {u"   "_s, u"st-2"_s}};
        p.onLockIn = [&lockIns] { ++lockIns; };
        const StrategyRatificationDisplay d = onboardingProposalToRatification(p);
        QCOMPARE(d.narrative, u"Overlaps your lunch plan.\n\nHeads-up: Shares the same reviews."_s);
        QCOMPARE(d.accountGroups.first().title, u"WHAT I'LL WATCH"_s);
        StrategyRatificationPrimitive card(d);
        card.resize(700, 900);
        card.show();
        QCOMPARE(card.sectionTitles().size(), 4);
        QCOMPARE(accessible(card.sections().first()->headerButton())->text(QAccessible::Name),
                 u"What I will track for you, 3"_s);
        QVERIFY(readTexts(&card).contains(u"WHAT I'LL WATCH"_s));
        // One open at a time; the open one closes when pressed again.
        QTest::mouseClick(card.sections().at(2)->headerButton(), Qt::LeftButton);
        QCOMPARE(card.openIndex(), 2);
        QVERIFY(!card.sections().at(0)->isExpanded() && card.sections().at(2)->isExpanded());
        QTest::mouseClick(card.sections().at(2)->headerButton(), Qt::LeftButton);
        QCOMPARE(card.openIndex(), -1);
        for (ElegantAccordion *a : card.sections())
            QVERIFY(!a->isExpanded());
        QCOMPARE(accessible(card.lockInButton())->text(QAccessible::Name), u"Lock it in"_s);
        QCOMPARE(accessible(card.tweakButton())->text(QAccessible::Name), u"Tweak something"_s);
        QTest::mouseClick(card.lockInButton(), Qt::LeftButton);
        QCOMPARE(lockIns, 1);
        // A renderer keeps the card, and its open section, for a new display of the same kind.
        StrategistRenderer renderer{StrategistDisplay(d)};
        auto *first = qobject_cast<StrategyRatificationPrimitive *>(renderer.primitive());
        QVERIFY(first);
        renderer.setDisplay(StrategistDisplay(d));
        QCOMPARE(renderer.primitive(), first);
        QList<int> s, u;
        renderer.setDisplay(StrategistDisplay(question(0, &s, &u)));
        QVERIFY(qobject_cast<QuestionCardPrimitive *>(renderer.primitive()));
    }

    // ---- the strategy proposal card ----

    void humanise_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("45") << 45 << u"45m"_s;
        QTest::newRow("90") << 90 << u"2h"_s;
        QTest::newRow("1439") << 1439 << u"24h"_s;
        QTest::newRow("2160") << 2160 << u"2d"_s;
    }
    void humanise()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const Strategy s = strategyFrom({{u"expectedTimeToFirstSignalMin"_s, minutes}});
        QCOMPARE(StrategyProposalCard::cadenceLines(s), QStringList{u"First signal expected in "_s + text});
    }

    void proposalCardShowsTheDraft()
    {
        const Strategy s = strategyFrom({{u"name"_s, u"Tuesday tables"_s},
                                         {u"goalIds"_s, QJsonArray{u"g1"_s}},
                                         {u"playbookIds"_s, QJsonArray{u"p1"_s, u"p2"_s, u"p3"_s}},
                                         {u"expectedTimeToOutcomeMin"_s, 2160},
                                         {u"reviewCronSchedule"_s, u"0 8 * * 1"_s}});
        StrategyProposalCard card(s, {}, {}, false);
        card.show();
        const QStringList texts = readTexts(&card);
        QStringList chips;
        for (ElegantToneChip *chip : card.findChildren<ElegantToneChip *>())
            chips << chip->label();
        QCOMPARE(chips, (QStringList{u"Draft strategy"_s, u"1 goal"_s, u"0 subjects"_s, u"3 playbooks"_s}));
        for (const QString &t :
             {u"Tuesday tables"_s, u"When I'd check in"_s, u"Outcome expected in 2d"_s, u"Review on Monday mornings"_s,
              u"View only — ask the owner to accept or refine this draft."_s,
              u"I'll fill the play in once you share more."_s})
            QVERIFY2(texts.contains(t), qPrintable(t + u" in "_s + texts.join(u" | "_s)));
        QVERIFY(card.findChildren<QAbstractButton *>().isEmpty());
        StrategyProposalCard untitled(strategyFrom({{u"reviewCronSchedule"_s, u""_s}}), {}, {}, true);
        QVERIFY(readTexts(&untitled).contains(u"(Untitled strategy)"_s));
        QVERIFY(!readTexts(&untitled).contains(u"When I'd check in"_s));
        QCOMPARE(cronToLabel(u"30 6 * * *"_s), u"Every morning"_s);
        QCOMPARE(cronToLabel(u"0 9 * * 5"_s), u"Custom schedule"_s);
    }

    void proposalCardAcceptsOnce()
    {
        int accepts = 0;
        int skips = 0;
        auto gate = std::make_shared<QTimer>();
        gate->setSingleShot(true);
        StrategyProposalCard card(
            strategyFrom({{u"name"_s, u"Plan"_s}}),
            [&accepts, gate]() -> QCoro::Task<void> {
                ++accepts;
                gate->start(200);
                co_await qCoro(gate.get(), &QTimer::timeout);
            },
            [&skips] { ++skips; }, true);
        card.show();
        QTest::mouseClick(card.acceptButton(), Qt::LeftButton);
        QCOMPARE(card.acceptButton()->text(), u"Starting…"_s);
        QVERIFY(!card.acceptButton()->isEnabled() && !card.skipButton()->isEnabled());
        QTest::mouseClick(card.acceptButton(), Qt::LeftButton);
        QTRY_VERIFY(!card.isAccepting());
        QCOMPARE(accepts, 1);
        QCOMPARE(card.acceptButton()->text(), u"Accept and run this"_s);
        QTest::mouseClick(card.skipButton(), Qt::LeftButton);
        QCOMPARE(skips, 1);
    }

    // ---- restrategize ----

    void restrategize_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("a label with & and spaces") << std::optional<QString>(u"  Bread & butter sales  "_s)
                                                   << u"I want to restrategize my plan for: Bread & butter sales."_s;
        QTest::newRow("only spaces") << std::optional<QString>(u"   "_s) << u"I want to restrategize this strategy."_s;
    }
    void restrategize()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(QString, prompt);
        m_backend.on(u"POST"_s, u"/setup/sessions"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"cv/42"_s},
                                                                            {u"draftEntityId"_s, u"st-9"_s}}}}));
        QWidget page;
        const std::optional<QString> id = QCoro::waitFor(showRestrategizeDialog(&page, u"g1"_s, u"st-1"_s, label));
        QCOMPARE(id, std::optional<QString>(u"cv/42"_s));
        const auto sent = m_backend.requestsTo(u"POST"_s, u"/setup/sessions"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray(R"({"kind":"strategy","originHint":"restrategize",)"
                                               R"("context":{"goalId":"g1","existingStrategyId":"st-1"}})"));
        QCOMPARE(m_ui.locations.size(), 1);
        const QString location = m_ui.locations.first();
        QVERIFY2(location.startsWith(u"/conversation/cv%2F42?query="_s), qPrintable(location));
        QCOMPARE(QUrlQuery(location.section(u'?', 1)).queryItemValue(u"query"_s, QUrl::FullyDecoded), prompt);
    }

    void restrategizeFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<bool>("pageCloses");
        QTest::newRow("server error") << 500 << QJsonValue(QJsonObject{}) << false;
        QTest::newRow("no conversation id") << 200 << QJsonValue(QJsonObject{{u"data"_s, QJsonObject{}}}) << false;
        QTest::newRow("an empty id") << 200
                                     << QJsonValue(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u""_s}}}})
                                     << false;
        QTest::newRow("fails after the page closed") << 500 << QJsonValue(QJsonObject{}) << true;
    }
    void restrategizeFailures()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, answer);
        QFETCH(bool, pageCloses);
        FakeResponse reply = FakeResponse::json(status, answer);
        reply.delayMs = 100;
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, reply);
        auto page = std::make_unique<QWidget>();
        auto task = showRestrategizeDialog(page.get(), u"g1"_s);
        if (pageCloses)
            page.reset();
        QVERIFY(!QCoro::waitFor(task));
        QVERIFY(m_ui.locations.isEmpty());
        // The transport may add its own notice of a server error; the card's own is there once.
        QCOMPARE(m_ui.toastsTitled(u"Couldn't start a Restrategize session — try again in a moment."_s), 1);
    }

    void restrategizeAfterThePageClosedGoesNowhere()
    {
        FakeResponse reply =
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"cv-5"_s}}}});
        reply.delayMs = 100;
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, reply);
        auto page = std::make_unique<QWidget>();
        auto task = showRestrategizeDialog(page.get(), u"g1"_s);
        page.reset();
        QVERIFY(!QCoro::waitFor(task));
        QVERIFY(m_ui.locations.isEmpty() && m_ui.toasts.isEmpty());
    }
};

int runStrategistCardsTest(int argc, char *argv[])
{
    StrategistCardsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_strategist_cards.moc"
