#include "state/composer_capabilities.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"

#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(solmek::FloatingComposerPolicy)

namespace {

LiteralSendBinding whatsapp(QStringList *sent = nullptr)
{
    return LiteralSendBinding::whatsappDm(
        u"+919812345678"_s,
        [sent](const QString &text) {
            if (sent)
                sent->append(text);
        },
        u"Asha Rao"_s);
}

} // namespace

class ComposerStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void policyForRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FloatingComposerPolicy>("expected");
        const auto always = FloatingComposerPolicy::always;
        const auto never = FloatingComposerPolicy::never;
        QTest::newRow("root") << u"/"_s << always;
        QTest::newRow("empty") << QString() << always;
        QTest::newRow("unlisted") << u"/documents"_s << never;
        QTest::newRow("/dashboard") << u"/dashboard"_s << always;
        QTest::newRow("below /dashboard") << u"/dashboard/layout"_s << always;
        QTest::newRow("not at a segment boundary") << u"/dashboards"_s << never;
        QTest::newRow("/tasks/42") << u"/tasks/42"_s << always;
        QTest::newRow("/tasksboard") << u"/tasksboard"_s << never;
        QTest::newRow("/settings") << u"/settings"_s << never;
        QTest::newRow("below /settings") << u"/settings/notifications"_s << never;
        QTest::newRow("/settings/playbooks") << u"/settings/playbooks"_s << always;
        QTest::newRow("the longest row wins") << u"/settings/playbooks/rules"_s << always;
        QTest::newRow("/settings/playbooksx") << u"/settings/playbooksx"_s << never;
        QTest::newRow("new conversation") << u"/conversation/new"_s << always;
        QTest::newRow("messaging thread") << u"/messaging/abc123"_s << always;
        QTest::newRow("/input-streams") << u"/input-streams"_s << always;
        QTest::newRow("/profile inherits: never") << u"/profile"_s << never;
        QTest::newRow("/profile/brand") << u"/profile/brand"_s << never;
        QTest::newRow("/login") << u"/login"_s << never;
        QTest::newRow("/reset-password") << u"/reset-password"_s << never;
        QTest::newRow("/collect-email") << u"/collect-email"_s << never;
        QTest::newRow("/post-auth-choice") << u"/post-auth-choice"_s << never;
        QTest::newRow("/dev/anything") << u"/dev/anything"_s << never;
        QTest::newRow("case matters") << u"/Dashboard"_s << never;
    }
    void policyForRoute()
    {
        QFETCH(QString, path);
        QFETCH(FloatingComposerPolicy, expected);
        QCOMPARE(solmek::policyForRoute(path), expected);
    }

    void metricsIgnoreSubPixelJitter()
    {
        FloatingComposerMetrics *metrics = FloatingComposerMetrics::instance();
        QCOMPARE(metrics, FloatingComposerMetrics::instance());
        QSignalSpy spy(metrics, &FloatingComposerMetrics::heightChanged);
        metrics->setHeight(100.0);
        metrics->setHeight(100.4);
        QCOMPARE(metrics->height(), 100.0);
        metrics->setHeight(100.0);
        metrics->setHeight(100.5);
        QCOMPARE(metrics->height(), 100.5);
        metrics->setHeight(100.0);
        QCOMPARE(metrics->height(), 100.0);
        QCOMPARE(spy.count(), 3);
    }

    void capabilitiesPickTheirDefaultMode()
    {
        QCOMPARE(ComposerCapabilities::make()->defaultMode(), ComposerMode::youPlusAiRefine);
        QCOMPARE(ComposerCapabilities::make({.literalBinding = whatsapp()})->defaultMode(), ComposerMode::you);
        QCOMPARE(
            ComposerCapabilities::make({.literalBinding = whatsapp(), .defaultMode = ComposerMode::youPlusAiRefine})
                ->defaultMode(),
            ComposerMode::youPlusAiRefine);
        const auto &aiOnly = ComposerCapabilities::aiOnly();
        QCOMPARE(aiOnly, ComposerCapabilities::aiOnly());
        QVERIFY(!aiOnly->literalBinding());
        QCOMPARE(aiOnly->defaultMode(), ComposerMode::youPlusAiRefine);
        QVERIFY(!aiOnly->paPending());
        // Equal fields, different records.
        QVERIFY(ComposerCapabilities::make() != aiOnly);
        QVERIFY(ComposerCapabilities::make() != ComposerCapabilities::make());
    }

    void bindingsCarryTheirThread()
    {
        QStringList sent;
        const LiteralSendBinding wa = whatsapp(&sent);
        QCOMPARE(wa.kind(), u"whatsapp_dm"_s);
        QCOMPARE(wa.channelLabel(), u"WhatsApp"_s);
        QCOMPARE(wa.params(), (QMap<QString, QString>{{u"contactPhone"_s, u"+919812345678"_s}}));
        wa.onSent()(u"On my way"_s);
        QCOMPARE(sent, QStringList{u"On my way"_s});

        const auto fb = LiteralSendBinding::fbDm(u"c1"_s, {}, u"p1"_s, u"Ravi"_s, u"r1"_s);
        QCOMPARE(fb.kind(), u"fb_dm"_s);
        QCOMPARE(fb.channelLabel(), u"Messenger"_s);
        QCOMPARE(fb.params(),
                 (QMap<QString, QString>{
                     {u"conversationId"_s, u"c1"_s}, {u"pageId"_s, u"p1"_s}, {u"recipientId"_s, u"r1"_s}}));
        const auto ig = LiteralSendBinding::igDm(u"c2"_s, u"ig9"_s, {}, u"p2"_s, u"Meera"_s, u"r2"_s);
        QCOMPARE(ig.kind(), u"ig_dm"_s);
        QCOMPARE(ig.channelLabel(), u"Instagram DM"_s);
        QCOMPARE(ig.recipientDisplayName(), u"Meera"_s);
        QCOMPARE(ig.params().value(u"igAccountId"_s), u"ig9"_s);
        QCOMPARE(ig.params().size(), 4);
        QCOMPARE(composerModeLabel(ComposerMode::youPlusAiRefine), u"You + AI"_s);
        QCOMPARE(composerModeLabel(ComposerMode::aiRegen), u"AI"_s);
    }
};

int runComposerStateTest(int argc, char *argv[])
{
    ComposerStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_composer_state.moc"
