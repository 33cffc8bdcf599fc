// The skills page against the fake backend: the catalogue's answer shapes, its groups, and a
// switch that moves at once, settles by the server's answer and goes back alone when refused.
#include "fake_backend.h"
#include "features/profile/brand_kit_rows.h"
#include "features/profile/what_i_make_page.h"
#include "kit/elegant_section_label.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one catalogue entry with the four fields filled in. The grouping test writes its JSON by
// hand instead, because there it needs entries with missing or mistyped fields.
QJsonObject skill(const QString &key, const QString &label, const QString &category, bool on)
{
    return {{u"key"_s, key}, {u"label"_s, label}, {u"category"_s, category}, {u"isEnabled"_s, on}};
}

// A shown window holding one skills page. The page is built as a child of host, so host deletes it
// and the raw pointer is valid only as long as this struct lives.
struct SkillsWindow {
    QWidget host;
    WhatIMakePage *page = nullptr;

    SkillsWindow()
    {
        host.resize(1100, 1200);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(&host);
        page = new WhatIMakePage(&host);
        layout->addWidget(page);
        host.show();
    }
    // What the list shows, in order: "#Caption" for a category, the label of each skill.
    QStringList shown() const
    {
        // Pending events run first, so the rows read below reflect the latest answer and not a
        // list about to be replaced.
        drainEvents();
        QStringList out;
        // The error state is tested before the list is touched. Error and empty come back as
        // one-word lists, so a data row can expect them just like ordinary rows.
        if (page->shown() == SetupListPage::Shown::error)
            return {u"error"_s};
        if (page->shownList()->findChild<QWidget *>(u"skillsEmpty"_s))
            return {u"empty"_s};
        // A caption is looked for first, then a switch; a row with neither adds nothing. A
        // category without a name yields a bare "#".
        for (QWidget *row : page->shownList()->builtRows()) {
            if (auto *label = row->findChild<ElegantSectionLabel *>())
                out << u"#"_s + label->text();
            else if (auto *toggle = row->findChild<KitSwitch *>())
                out << accessible(toggle)->text(QAccessible::Name);
        }
        return out;
    }
};

// Counts the queued toasts whose title matches exactly, so a count of 0 says nothing about toasts
// with other titles.
int toasts(const QString &title)
{
    int count = 0;
    for (const auto &item : ToastQueue::instance()->items())
        count += item->title == title ? 1 : 0;
    return count;
}

} // namespace

class WhatIMakePageTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Gives a window whose first load has ended, well or badly, or null on a timeout. QVERIFY
    // cannot be used in a function that returns a value, so callers check the pointer themselves.
    std::unique_ptr<SkillsWindow> open()
    {
        auto w = std::make_unique<SkillsWindow>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The UI host is a member of this object, so the global pointer is cleared before the object
    // goes.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // The envelopes the catalogue comes in, and how it groups: categories in the order first
    // met, capitalised, their skills in the order received.
    void theCatalogueIsReadAndGrouped_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        // Marketing comes first and third, yet gives one group: Flyers and Posters, then Invoices.
        // Notes has neither category nor flag, so it lands under an empty caption and still reads
        // without an error.
        const QByteArray list(R"([{"key":"a","label":"Flyers","category":"marketing"},)"
                              R"({"key":"b","label":"Invoices","category":"documents"},)"
                              R"({"key":"c","label":"Posters","category":"marketing"},)"
                              R"({"key":"d","label":"Notes"}])");
        const QStringList grouped{u"#Marketing"_s, u"Flyers"_s, u"Posters"_s, u"#Documents"_s,
                                  u"Invoices"_s,   u"#"_s,      u"Notes"_s};
        QTest::newRow("success flag") << (R"({"success":true,"data":)" + list + "}") << grouped;
        QTest::newRow("status success") << (R"({"status":"success","data":)" + list + "}") << grouped;
        QTest::newRow("data alone") << (R"({"data":)" + list + "}") << grouped;
        // A bare array is an error, while an object that says it failed, in the next row, shows
        // the empty state.
        QTest::newRow("a bare list fails") << list << QStringList{u"error"_s};
        QTest::newRow("not a success") << QByteArray(R"({"success":false})") << QStringList{u"empty"_s};
        QTest::newRow("no skills") << QByteArray(R"({"status":"success","data":[]})") << QStringList{u"empty"_s};
        QTest::newRow("a mistyped flag fails")
            << QByteArray(R"({"data":[{"key":"a","isEnabled":"yes"}]})") << QStringList{u"error"_s};
    }
    void theCatalogueIsReadAndGrouped()
    {
        QFETCH(QByteArray, reply);
        m_backend.on(u"GET"_s, u"/skills"_s, FakeResponse::text(200, reply, "application/json"));
        auto w = open();
        QVERIFY(w);
        QTEST(w->shown(), "shown");
    }

    // The switch moves at once and is held while its call is out; the server's answer settles it.
    void aSwitchFollowsTheServersAnswer()
    {
        m_backend.on(u"GET"_s, u"/skills"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{skill(u"pro posal"_s, u"Proposals"_s, u"documents"_s, true)}}}));
        // The answer says true although the click asks for false. A switch that ends up on can
        // therefore only have followed the server, not its own guess.
        m_backend.on(
            u"PATCH"_s, u"/skills/:key"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, skill(u"pro posal"_s, u"Proposals"_s, u"documents"_s, true)}}));
        auto w = open();
        QVERIFY(w);
        KitSwitch *toggle = w->page->switchFor(u"pro posal"_s);
        QVERIFY(toggle && toggle->isChecked() && toggle->isEnabled());
        // The hold is placed before the click, so the answer cannot arrive before the in-between
        // state is checked.
        const int hold = m_backend.holdBack(u"PATCH"_s, u"/skills/:key"_s);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        QVERIFY(!toggle->isChecked());
        QVERIFY(!toggle->isEnabled());
        const FakeRequest sent = m_backend.requestsTo(u"PATCH"_s, u"/skills/:key"_s).first();
        // The space in the key must reach the wire as %20.
        QCOMPARE(QString::fromUtf8(sent.target), u"/skills/pro%20posal"_s);
        QCOMPARE(sent.body, QByteArray(R"({"isEnabled":false})"));
        m_backend.release(hold);
        // Being enabled again marks the end of the call; only then does the checked state show the
        // server's answer.
        QTRY_VERIFY(toggle->isEnabled());
        QVERIFY(toggle->isChecked());
        QCOMPARE(toasts(u"Could not save. Please try again."_s), 0);
    }

    // A refused switch puts back its own flag on the list as last read, not the copy it began with.
    void aRefusedSwitchGoesBackOverAReloadedList()
    {
        // Counts the list reads. The second read renames the poster skill, which lets the test
        // tell the reloaded entry from the one the click started with.
        int reads = 0;
        m_backend.on(u"GET"_s, u"/skills"_s, [&reads](const FakeRequest &) {
            const QString label = ++reads == 1 ? u"Posters"_s : u"Square posters"_s;
            return FakeResponse::json(
                QJsonObject{{u"data"_s, QJsonArray{skill(u"poster"_s, label, u"social"_s, false),
                                                   skill(u"tweet"_s, u"Posts for X"_s, u"social"_s, true)}}});
        });
        m_backend.on(u"PATCH"_s, u"/skills/:key"_s,
                     FakeResponse::json(503, QJsonObject{{u"message"_s, u"Try later"_s}}));
        auto w = open();
        QVERIFY(w);
        const int hold = m_backend.holdBack(u"PATCH"_s, u"/skills/:key"_s);
        QTest::mouseClick(w->page->switchFor(u"poster"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // Only the clicked skill is held; its neighbour stays usable.
        QVERIFY(w->page->switchFor(u"tweet"_s)->isEnabled());
        // The list reloads while the PATCH is still held, so the refusal arrives over newer data.
        w->page->refreshArea()->refresh();
        QTRY_COMPARE(reads, 2);
        QTRY_VERIFY(!w->page->isLoading());
        QTRY_COMPARE(w->shown(), (QStringList{u"#Social"_s, u"Square posters"_s, u"Posts for X"_s}));
        m_backend.release(hold);
        QTRY_COMPARE(toasts(u"Could not save. Please try again."_s), 1);
        QTRY_VERIFY(!w->page->isBusy(u"poster"_s));
        // The new label survives the rollback, and only the flag is put back. Restoring the whole
        // old entry would bring "Posters" back.
        QCOMPARE(w->page->skills().first().label, u"Square posters"_s);
        QVERIFY(!w->page->skills().first().isEnabled);
        // The switch is looked up again by key rather than kept from before the reload, which may
        // have rebuilt the rows.
        QVERIFY(!w->page->switchFor(u"poster"_s)->isChecked());
        QVERIFY(w->page->switchFor(u"poster"_s)->isEnabled());
    }
};

// Runs the class from a caller's main, which must already have a QApplication since the tests
// build widgets. The result is qExec's: 0 when nothing failed.
int runWhatIMakePageTest(int argc, char *argv[])
{
    WhatIMakePageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_what_i_make_page.moc"
