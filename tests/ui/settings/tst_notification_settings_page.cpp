#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/settings/notification_settings_cards.h"
#include "features/settings/notification_settings_parts.h"
#include "features/settings/notifications_settings_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_time_picker_dialog.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "shell/app_scaffold.h"
#include "test_env.h"
#include "test_widgets.h"
#include "widgets/time_of_day_picker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::notification_settings;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

const QString kPath = u"/user/notification-preferences"_s;

// Answers every pick with `answer` at once and keeps what each pick offered.
class FakeTimePicker : public TimeOfDayPicker {
public:
    QList<QPair<QTime, QString>> offered;
    std::optional<QTime> answer;

    QCoro::Task<std::optional<QTime>> pickTime(QWidget *, QTime initialTime, QString helpText) override
    {
        offered.append({initialTime, helpText});
        const std::optional<QTime> picked = answer;
        co_return picked;
    }
};

QJsonObject entry(const QString &key, const QString &label, std::optional<int> minRelevance = std::nullopt,
                  bool configurable = true, bool breaches = false)
{
    QJsonObject e{{u"key"_s, key},
                  {u"label"_s, label},
                  {u"description"_s, label + u" as they come."_s},
                  {u"userConfigurable"_s, configurable},
                  {u"breachesQuietHours"_s, breaches}};
    if (minRelevance)
        e.insert(u"defaultMinRelevance"_s, *minRelevance);
    return e;
}

// The server of one test: the preferences and catalogue it reads out, a save merged into them
// and answered with the whole (its "version" counting the saves), or a status of its own.
struct PrefsServer {
    QJsonObject prefs{{u"version"_s, 1}};
    QJsonArray catalog;
    int readStatus = 200;
    int saveStatus = 200;
    int saves = 0;
    int firstSaveDelayMs = 0;

    void install(FakeBackend &backend)
    {
        backend.on(u"GET"_s, kPath, [this](const FakeRequest &) {
            if (readStatus != 200)
                return FakeResponse::json(readStatus, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{
                {u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject{{u"prefs"_s, prefs}, {u"catalog"_s, catalog}}}});
        });
        backend.on(u"PUT"_s, kPath, [this](const FakeRequest &request) {
            ++saves;
            if (saveStatus != 200)
                return FakeResponse::json(saveStatus, QJsonObject{{u"message"_s, u"down"_s}});
            const QJsonObject patch = request.jsonObject();
            QJsonObject categories = prefs.value(u"categories"_s).toObject();
            const QJsonObject changed = patch.value(u"categories"_s).toObject();
            for (auto it = changed.begin(); it != changed.end(); ++it)
                categories.insert(it.key(), it.value());
            prefs.insert(u"categories"_s, categories);
            for (const QString &key : {u"quietHours"_s, u"digest"_s}) {
                if (patch.contains(key))
                    prefs.insert(key, patch.value(key));
            }
            prefs.insert(u"version"_s, 100 + saves);
            FakeResponse answer = FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"prefs"_s, prefs}}}});
            if (saves == 1 && firstSaveDelayMs > 0)
                answer.withDelay(firstSaveDelayMs);
            return answer;
        });
    }
};

// A narrow window (so the page draws its own back control) over a router: "/home", then the
// settings page pushed on it.
struct Window {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(TimeOfDayPicker *picker)
    {
        host.resize(800, 1400);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/home"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/settings/notifications"_s,
                                  [picker](const RouterState &) -> QWidget * {
                                      return new NotificationsSettingsPage(test::services(), picker);
                                  }),
        };
        config.initialLocation = u"/home"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator(), 1);
        OverlayHost::install(&host);
        host.show();
        router->push(u"/settings/notifications"_s);
    }

    NotificationsSettingsPage *page() const { return qobject_cast<NotificationsSettingsPage *>(router->currentPage()); }
};

QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

QJsonObject channels(bool push, bool email, bool inApp, std::optional<int> score = std::nullopt)
{
    QJsonObject c{{u"push"_s, push}, {u"email"_s, email}, {u"inApp"_s, inApp}};
    if (score)
        c.insert(u"minRelevanceScore"_s, *score);
    return c;
}

void click(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The notification settings page against the fake backend, used through its switches, slider,
// time fields, chips, back control and "Try again".
class NotificationSettingsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    FakeTimePicker m_picker;
    std::unique_ptr<PrefsServer> m_server;

    QList<QJsonObject> puts() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"PUT"_s, kPath))
            out << r.jsonObject();
        return out;
    }

    NotificationsSettingsPage *loaded(Window &w)
    {
        NotificationsSettingsPage *page = w.page();
        if (!page || !QTest::qWaitFor([page] { return !page->isLoading(); }))
            return nullptr;
        // A view added to a shown page is shown from the event loop.
        QCoreApplication::processEvents();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }

    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_server = std::make_unique<PrefsServer>();
        m_server->install(m_backend);
        m_picker.offered.clear();
        m_picker.answer.reset();
        ToastQueue::instance()->clear();
    }

    // Configurable categories only, the slider where a floor is set; two switches within the
    // debounce go out as one PUT of whole categories; a failed save keeps the switches and says
    // so; quiet hours and the digest send only their own key.
    void walk()
    {
        m_server->catalog = {entry(u"dev"_s, u"Developments"_s, 8), entry(u"feed"_s, u"Feed posts"_s),
                             entry(u"acct"_s, u"Account"_s, std::nullopt, false)};
        Window w(&m_picker);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        QVERIFY2(!page->errorText(), qPrintable(page->errorText().value_or(QString())));
        QCOMPARE(page->categoryCards().size(), 2);
        CategoryCard *dev = page->categoryCard(u"dev"_s);
        CategoryCard *feed = page->categoryCard(u"feed"_s);
        QVERIFY(dev && feed && !page->categoryCard(u"acct"_s));
        QVERIFY(dev->relevanceSlider() && dev->relevanceSlider()->isVisible());
        QCOMPARE(dev->relevanceSlider()->slider()->value(), 8);
        QVERIFY(!feed->relevanceSlider());

        m_server->saveStatus = 500;
        click(dev->emailRow()->toggle());
        click(feed->emailRow()->toggle());
        QTRY_COMPARE(m_server->saves, 1);
        const QJsonObject both{{u"categories"_s, QJsonObject{{u"dev"_s, channels(true, true, true, 8)},
                                                             {u"feed"_s, channels(true, true, true)}}}};
        QCOMPARE(puts(), QList<QJsonObject>{both});
        QTRY_VERIFY(toastTitles().contains(NotificationPreferencesRepository::updateFailed));
        QVERIFY(dev->emailRow()->toggle()->isChecked() && feed->emailRow()->toggle()->isChecked());
        QVERIFY(page->prefs()->categories.value(u"dev"_s).email);

        m_server->saveStatus = 200;
        QuietHoursCard *quiet = page->quietHoursCard();
        QVERIFY(!quiet->windowBlock()->isVisible());
        QVERIFY(quiet->breachCaption()->isVisible());
        click(quiet->enabledSwitch());
        QVERIFY(quiet->fromField()->isVisible());
        QTRY_COMPARE(m_server->saves, 2);
        QCOMPARE(puts().at(1).keys(), QStringList{u"quietHours"_s});
        QCOMPARE(puts().at(1).value(u"quietHours"_s).toObject().value(u"enabled"_s), QJsonValue(true));
        // The answer replaces what is shown: the failed channels are off again, as on the server.
        QTRY_COMPARE(page->prefs()->version, 102);
        QVERIFY(!dev->emailRow()->toggle()->isChecked());

        QCOMPARE(quiet->fromField()->shownText(), QLocale().toString(QTime(23, 0), QLocale::ShortFormat));
        m_picker.answer = QTime(22, 30);
        click(quiet->fromField()->box());
        QCOMPARE(m_picker.offered.value(0), (QPair<QTime, QString>{QTime(23, 0), u"From"_s}));
        QTRY_COMPARE(quiet->fromField()->time(), QTime(22, 30));
        // The chips: ["push"] → with "email" → without "push", one PUT with the window.
        click(quiet->emailChip());
        click(quiet->pushChip());
        QTRY_COMPARE(m_server->saves, 3);
        const QJsonObject window = puts().at(2).value(u"quietHours"_s).toObject();
        QCOMPARE(puts().at(2).keys(), QStringList{u"quietHours"_s});
        QCOMPARE(window.value(u"startMinutes"_s), QJsonValue(1350));
        QCOMPARE(window.value(u"suppressedChannels"_s), QJsonValue(QJsonArray{u"email"_s}));

        // Only the hour of a digest time is kept.
        m_picker.answer = QTime(7, 45);
        click(page->digestCard()->morningField()->box());
        QTRY_COMPARE(m_server->saves, 4);
        QCOMPARE(puts().at(3).keys(), QStringList{u"digest"_s});
        QCOMPARE(puts().at(3).value(u"digest"_s).toObject().value(u"morningHour"_s), QJsonValue(7));
        QTRY_COMPARE(page->digestCard()->morningField()->time(), QTime(7, 0));

        // Keys step the slider; the category goes out whole with its new floor.
        QSlider *slider = dev->relevanceSlider()->slider();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(dev->relevanceSlider()->caption()->text(), u"Only tell me about ones scoring 10 or higher"_s);
        QTRY_COMPARE(m_server->saves, 5);
        QCOMPARE(puts().at(4),
                 (QJsonObject{{u"categories"_s, QJsonObject{{u"dev"_s, channels(true, false, true, 10)}}}}));
    }

    // The slider shows the stored score, else the default floor; the caption tells the value as
    // stored, the slider sits within 5..10; no floor, no slider.
    void sliderFollowsTheStoredScore_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QJsonValue>("floor");
        QTest::addColumn<int>("caption"); // -1: no slider
        QTest::addColumn<int>("position");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("default floor") << absent << QJsonValue(8) << 8 << 8;
        QTest::newRow("stored without score") << QJsonValue() << QJsonValue(8) << 8 << 8;
        QTest::newRow("low score") << QJsonValue(3) << QJsonValue(8) << 3 << 5;
        QTest::newRow("high score") << QJsonValue(12) << QJsonValue(8) << 12 << 10;
        QTest::newRow("score without floor") << QJsonValue(7) << absent << -1 << 0;
    }
    void sliderFollowsTheStoredScore()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QJsonValue, floor);
        QFETCH(int, caption);
        QFETCH(int, position);
        QJsonObject e = entry(u"dev"_s, u"Developments"_s);
        if (!floor.isUndefined())
            e.insert(u"defaultMinRelevance"_s, floor);
        m_server->catalog = {e};
        if (!stored.isUndefined())
            m_server->prefs.insert(u"categories"_s,
                                   QJsonObject{{u"dev"_s, QJsonObject{{u"minRelevanceScore"_s, stored}}}});
        Window w(&m_picker);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        CategoryCard *card = page->categoryCard(u"dev"_s);
        QVERIFY(card);
        if (caption < 0) {
            QVERIFY(!card->relevanceSlider());
            return;
        }
        QCOMPARE(card->relevanceSlider()->caption()->text(), RelevanceSlider::captionFor(caption));
        QCOMPARE(card->relevanceSlider()->slider()->value(), position);
    }

    // A change made just before the back control still goes out once the page has gone.
    void leavingSendsTheLastChange()
    {
        m_server->catalog = {entry(u"dev"_s, u"Developments"_s, 8)};
        Window w(&m_picker);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        QPointer<NotificationsSettingsPage> guard(page);
        click(page->categoryCard(u"dev"_s)->pushRow()->toggle());
        QVERIFY(page->backControl());
        click(page->backControl());
        QTRY_VERIFY(!guard);
        QTRY_COMPARE(m_server->saves, 1);
        QCOMPARE(puts().value(0),
                 (QJsonObject{{u"categories"_s, QJsonObject{{u"dev"_s, channels(false, false, true, 8)}}}}));
        QVERIFY(toastTitles().isEmpty());
    }

    // Two sends out at once, answered newest first: the newer state stays, the older answer is
    // dropped, and "Saving…" shows until both have ended.
    void onlyTheNewestAnswerApplies()
    {
        m_server->catalog = {entry(u"dev"_s, u"Developments"_s)};
        m_server->firstSaveDelayMs = 2500;
        Window w(&m_picker);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        CategoryCard *dev = page->categoryCard(u"dev"_s);
        const int hold = m_backend.holdBack(u"PUT"_s, kPath);
        QVERIFY(!page->savingHeading()->showsSaving());
        click(dev->emailRow()->toggle());
        QVERIFY(m_backend.waitForHeld(1));
        QVERIFY(page->savingHeading()->showsSaving());
        click(dev->inAppRow()->toggle());
        QVERIFY(m_backend.waitForHeld(2));
        // Both answered at once; the first one's delay brings it last.
        m_backend.release(hold);
        QTRY_COMPARE(page->prefs()->version, 102);
        QVERIFY(page->savingHeading()->showsSaving());
        QTRY_VERIFY(!page->isSaving());
        QVERIFY(!page->savingHeading()->showsSaving());
        QCOMPARE(page->prefs()->version, 102);
        QVERIFY(dev->emailRow()->toggle()->isChecked());
        QVERIFY(!dev->inAppRow()->toggle()->isChecked());
    }

    // "From" opens the kit's time picker on the shown time, laid out whole over the shown page;
    // its spinners and "Done" store the picked time.
    void fromOpensTheTimePicker()
    {
        m_server->catalog = {entry(u"dev"_s, u"Developments"_s)};
        Window w(nullptr);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        QuietHoursCard *quiet = page->quietHoursCard();
        click(quiet->enabledSwitch());
        QTRY_COMPARE(m_server->saves, 1);
        QCoreApplication::processEvents();
        click(quiet->fromField()->box());
        ElegantTimePickerDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<ElegantTimePickerDialog *>(OverlayHost::of(&w.host)->topEntry())));
        QTRY_COMPARE(dialog->box()->width(), dialog->box()->sizeHint().width());
        QCOMPARE(dialog->selectedTime(), QTime(23, 0));
        QTest::keyClick(dialog->hourSpinner(), Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dialog->minuteSpinner(), Qt::Key_PageUp);
        click(dialog->doneButton());
        QTRY_COMPARE(m_server->saves, 2);
        QCOMPARE(puts().at(1).value(u"quietHours"_s).toObject().value(u"startMinutes"_s), QJsonValue(1350));
        QCOMPARE(quiet->fromField()->time(), QTime(22, 30));
    }

    // A failed load shows the card with its message; "Try again" loads again.
    void errorCardAndTryAgain()
    {
        m_server->readStatus = 500;
        m_server->catalog = {entry(u"dev"_s, u"Developments"_s)};
        Window w(&m_picker);
        NotificationsSettingsPage *page = loaded(w);
        QVERIFY(page);
        QVERIFY(page->errorMessage() && page->retryButton());
        QCOMPARE(page->errorMessage()->text(), NotificationPreferencesRepository::fetchFailed);
        QVERIFY(page->categoryCards().isEmpty());
        m_server->readStatus = 200;
        click(page->retryButton());
        QTRY_VERIFY(page->categoryCard(u"dev"_s));
        QVERIFY(!page->errorMessage());
        QCOMPARE(m_backend.requestsTo(u"GET"_s, kPath).size(), 2);
    }
};

QTEST_MAIN(NotificationSettingsPageTest)
#include "tst_notification_settings_page.moc"
