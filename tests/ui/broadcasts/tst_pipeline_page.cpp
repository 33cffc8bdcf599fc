/*
 * Checks the sales pipeline page from request to card. The page asks for the user's subjects,
 * picks a sales one and then asks for that subject's observation rows, which become prospect
 * cards. Tests that go through the services register their replies before building a Window,
 * because the page loads without being told to, and wait in loaded() before they read it. One test
 * gives the page its own loader instead, and another calls the row parser directly. The date
 * checks depend on the time zone that main() sets.
 */
#include "broadcasts_backend.h"
#include "features/contacts/pipeline_page.h"
#include "features/contacts/pipeline_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "models/pipeline_prospect.h"
#include "platform/overlay_host.h"
#include "services/scope/pipeline_service.h"
#include "shell/setup_list_page.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The two requests of one load, in the order they are sent: the second needs the subject id that
// the first returns.
const QString kSubjects = u"/user/operates-subjects"_s;
const QString kObservations = u"/dashboard/widget-observations"_s;

// An undefined sector leaves out the whole metadata object. Any other JSON value, even an array,
// is sent as it is, so tests can offer a sector of the wrong type.
QJsonObject subject(const QString &id, const QString &name, const QJsonValue &sector)
{
    QJsonObject s{{u"id"_s, id}, {u"name"_s, name}, {u"category"_s, u"BRANCH"_s}};
    if (!sector.isUndefined())
        s.insert(u"metadata"_s, QJsonObject{{u"sector"_s, sector}});
    return s;
}

// Subjects arrive wrapped in success and data, whereas observations sit under a bare rows key, so
// each request has its own reply helper.
FakeResponse subjects(const QJsonArray &list)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, list}});
}

FakeResponse rows(const QJsonArray &list) { return FakeResponse::json(QJsonObject{{u"rows"_s, list}}); }

// The page belongs to host through the widget tree, hence the raw pointer: it dies with the
// Window.
struct Window {
    QWidget host;
    PipelinePage *page = nullptr;

    Window()
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PipelinePage(&host);
        layout->addWidget(page);
        OverlayHost::install(&host);
        host.show();
        // Activation is requested and waited for, but the result is dropped, so a platform that
        // does not activate windows does not fail here.
        host.activateWindow();
        (void)QTest::qWaitForWindowActive(&host);
        page->setFocus();
    }
};

// The time text brings its own "T" and zone: 2026-05-02 with "T22:00:00Z" gives
// 2026-05-02T22:00:00Z.
QString dayText(const QDate &date, const char *time) { return date.toString(Qt::ISODate) + QLatin1String(time); }

} // namespace

// The sales pipeline through the real scope and pipeline services.
class PipelinePageTest : public QObject {
    Q_OBJECT

    test::FakeBackend &backend() { return test::broadcastsBackend().backend; }

    // The lambda gives QTRY_VERIFY a void scope to return from. This waits for the load only; the
    // cards may be built later, which is why tests poll names() or the number of cards.
    PipelinePage *loaded(Window &w)
    {
        [&] { QTRY_VERIFY(!w.page->isLoading()); }();
        return w.page;
    }
    // Read from the built cards, in their order, and not from data(), so it tells what the list
    // really shows.
    QStringList names(PipelinePage *page)
    {
        QStringList out;
        for (PipelineProspectCard *card : page->prospectCards())
            out << card->prospect().name;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::broadcastsBackend().ready);
        // The date test proves its point only in a zone away from UTC, so a run started without
        // main()'s setting stops here.
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Kolkata"));
    }
    void init()
    {
        backend().clearRoutes();
        backend().clearRequests();
    }

    // Ways of having no sales subject: an empty list, subjects with another sector or none, and a
    // sector that is an array holding "sales", which must not pass for the text itself.
    void noSalesSubjectSendsNothing_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::newRow("none") << QJsonArray();
        QTest::newRow("other sectors") << QJsonArray{subject(u"s1"_s, u"Shop"_s, u"retail"_s),
                                                     subject(u"s2"_s, u"No metadata"_s, QJsonValue::Undefined)};
        QTest::newRow("sector not text") << QJsonArray{subject(u"s1"_s, u"Odd"_s, QJsonArray{u"sales"_s})};
    }
    void noSalesSubjectSendsNothing()
    {
        QFETCH(QJsonArray, list);
        backend().on(u"GET"_s, kSubjects, subjects(list));
        // This route would answer with a prospect. The request list checked at the end shows that
        // it was never asked, not merely that it returned nothing.
        backend().on(u"GET"_s, kObservations, rows({QJsonObject{{u"name"_s, u"Never"_s}}}));
        Window w;
        PipelinePage *page = loaded(w);
        QCOMPARE(page->shown(), PipelinePage::Shown::empty);
        QCOMPARE(page->stateTitle(), u"No pipeline yet"_s);
        QVERIFY(!page->data().hasSalesSubject);
        QVERIFY(backend().requestsTo(u"GET"_s, kObservations).isEmpty());
    }

    // "marketing" is passed over, "SALES" matches whatever its case, and the first match wins over
    // the later "sales" subject. So there is a single observation request, and it carries s-s.
    void salesSubjectInAnyCase()
    {
        backend().on(u"GET"_s, kSubjects,
                     subjects({subject(u"s-m"_s, u"Marketing desk"_s, u"marketing"_s),
                               subject(u"s-s"_s, u"Sales desk"_s, u"SALES"_s),
                               subject(u"s-t"_s, u"Second sales"_s, u"sales"_s)}));
        backend().on(u"GET"_s, kObservations, rows({QJsonObject{{u"contact_name"_s, u"Mira"_s}}}));
        Window w;
        PipelinePage *page = loaded(w);
        QCOMPARE(page->shown(), PipelinePage::Shown::list);
        QCOMPARE(page->data().subjectName, std::optional<QString>(u"Sales desk"_s));
        const QList<FakeRequest> asked = backend().requestsTo(u"GET"_s, kObservations);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(u"subjectId"_s), u"s-s"_s);
        // The query holds the lower-case sector, not the spelling "SALES" that the subject came
        // with.
        QCOMPARE(asked.first().queryValue(u"sector"_s), u"sales"_s);
        QCOMPARE(asked.first().queryValue(u"templateName"_s), u"prospects"_s);
        QTRY_COMPARE(names(page), QStringList{u"Mira"_s});
        QVERIFY(test::shownTexts(page).contains(PipelinePage::hintText));
    }

    // Each row is one observation and what fromRow() should make of it. Keys are tried in a fixed
    // order and blank or null values are passed over: contact_name with only spaces gives way to
    // name, "Ana". A number is taken as text, 42 as "42", and when no key is usable the name is
    // "Unnamed prospect".
    void fieldKeysInOrder_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company"); // empty: none
        QTest::addColumn<bool>("dated");
        QTest::newRow("blank first key") << QJsonObject{{u"contact_name"_s, u"   "_s}, {u"name"_s, u"Ana"_s}}
                                         << u"Ana"_s << QString() << false;
        QTest::newRow("a number") << QJsonObject{{u"prospect"_s, 42}} << u"42"_s << QString() << false;
        QTest::newRow("nothing usable") << QJsonObject{{u"name"_s, QJsonValue::Null}, {u"prospect_key"_s, u""_s}}
                                        << u"Unnamed prospect"_s << QString() << false;
        // organization comes before account in the search, and its value is trimmed: " Second "
        // becomes "Second".
        QTest::newRow("company by order")
            << QJsonObject{{u"name"_s, u"Bo"_s}, {u"account"_s, u"Third"_s}, {u"organization"_s, u" Second "_s}}
            << u"Bo"_s << u"Second"_s << false;
        // A date text that does not parse ends the search: the later key is not tried.
        QTest::newRow("bad date stops") << QJsonObject{{u"name"_s, u"Cy"_s},
                                                       {u"next_follow_up_date"_s, u"soon"_s},
                                                       {u"next_follow_up"_s, u"2026-05-02"_s}}
                                        << u"Cy"_s << QString() << false;
        // A null, unlike a text that does not parse, lets the search go on, so follow_up_date
        // supplies the date.
        QTest::newRow("null date skipped") << QJsonObject{{u"name"_s, u"Di"_s},
                                                          {u"next_follow_up_date"_s, QJsonValue::Null},
                                                          {u"follow_up_date"_s, u"2026-05-02T10:00:00Z"_s}}
                                           << u"Di"_s << QString() << true;
    }
    void fieldKeysInOrder()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, name);
        QFETCH(QString, company);
        QFETCH(bool, dated);
        const PipelineProspect p = PipelineProspect::fromRow(row);
        QCOMPARE(p.name, name);
        // The data column holds plain text, so empty stands for "none" and is turned into nullopt
        // before the comparison.
        QCOMPARE(p.company, company.isEmpty() ? std::nullopt : std::optional<QString>(company));
        QCOMPARE(p.nextFollowUp.has_value(), dated);
    }

    // Six entries go in. The text and the 7 are dropped, which leaves four. Those with a date come
    // first, earliest on top, and "whenever" counts as undated because it does not parse.
    void rowsAreObjectsOnlyAndSortUndatedLast()
    {
        backend().on(u"GET"_s, kSubjects, subjects({subject(u"s"_s, u"Sales"_s, u"Sales"_s)}));
        backend().on(u"GET"_s, kObservations,
                     rows({QJsonObject{{u"name"_s, u"May 2"_s}, {u"next_follow_up"_s, u"2026-05-02"_s}}, u"text row"_s,
                           7, QJsonObject{{u"name"_s, u"Undated A"_s}},
                           QJsonObject{{u"name"_s, u"May 1"_s}, {u"next_follow_up"_s, u"2026-05-01"_s}},
                           QJsonObject{{u"name"_s, u"Undated B"_s}, {u"next_follow_up"_s, u"whenever"_s}}}));
        Window w;
        PipelinePage *page = loaded(w);
        QCOMPARE(page->data().prospects.size(), 4);
        QCOMPARE(page->data().prospects.at(0).name, u"May 1"_s);
        QCOMPARE(page->data().prospects.at(1).name, u"May 2"_s);
        // The order between the two undated prospects is left open, so their names are sorted
        // before they are compared.
        QStringList last{page->data().prospects.at(2).name, page->data().prospects.at(3).name};
        last.sort();
        QCOMPARE(last, (QStringList{u"Undated A"_s, u"Undated B"_s}));
    }

    // Under Asia/Kolkata a "Z" time late yesterday is early today local time: the date as
    // written counts, so it is overdue; a "Z" time today is not.
    void overdueByTheDateAsHeld()
    {
        // Yesterday at 22:00Z is 03:30 today in Kolkata, so converting it would hide that "Late"
        // is overdue. Today at 20:00Z is 01:30 tomorrow there, and converting it would lose the
        // "Follow up Today" of the second card.
        const QDate today = QDate::currentDate();
        backend().on(u"GET"_s, kSubjects, subjects({subject(u"s"_s, u"Sales"_s, u"sales"_s)}));
        backend().on(u"GET"_s, kObservations,
                     rows({QJsonObject{{u"name"_s, u"Late"_s},
                                       {u"company"_s, u"Acme"_s},
                                       {u"stage"_s, u"Proposal"_s},
                                       {u"next_follow_up_date"_s, dayText(today.addDays(-1), "T22:00:00Z")},
                                       {u"next_action"_s, u"  Send the quote  "_s}},
                           QJsonObject{{u"name"_s, u"Due"_s},
                                       {u"next_follow_up_date"_s, dayText(today, "T20:00:00Z")},
                                       {u"next_action"_s, u"   "_s}},
                           QJsonObject{{u"name"_s, u"Bare"_s}}}));
        Window w;
        PipelinePage *page = loaded(w);
        QTRY_COMPARE(page->prospectCards().size(), 3);
        // The cards follow the sort by date with the undated one last, so the indexes 0, 1 and 2
        // are Late, Due and Bare.
        const QList<PipelineProspectCard *> cards = page->prospectCards();
        PipelineProspectCard *late = cards.at(0);
        QVERIFY(late->isOverdue());
        QVERIFY(late->overdueChip());
        QCOMPARE(late->overdueChip()->label(), u"Overdue"_s);
        QCOMPARE(late->overdueChip()->tone(), ElegantTone::warning);
        QCOMPARE(late->stageChip()->label(), u"Proposal"_s);
        // The detail line joins only the parts that exist: Late has a company and a date, Due just
        // a date, and Bare neither, so it has no line at all. An overdue date is worded "was".
        QCOMPARE(late->detailLine(), std::optional<QString>(u"Acme · Follow up was Yesterday"_s));
        // The action is trimmed before "Next: " goes in front. Due's action is only spaces, so
        // that card has no next line.
        QCOMPARE(late->nextLine(), std::optional<QString>(u"Next: Send the quote"_s));
        QCOMPARE(late->accentColor(), std::optional<QColor>(PipelineStyle::forWidget(page).overdueBorder));
        QVERIFY(test::accessible(late)->text(QAccessible::Name).contains(u"Overdue"_s));

        PipelineProspectCard *due = cards.at(1);
        QVERIFY(!due->isOverdue());
        QVERIFY(!due->overdueChip());
        QCOMPARE(due->detailLine(), std::optional<QString>(u"Follow up Today"_s));
        QVERIFY(!due->nextLine());
        QVERIFY(!due->accentColor());

        QVERIFY(!cards.at(2)->detailLine());
        QVERIFY(!cards.at(2)->nextLine());
    }

    // A failed observation call is no error to this page: it shows the empty state.
    // hasSalesSubject stays true, which tells this apart from a user without a sales subject.
    void failedCallsShowTheEmptyState()
    {
        backend().on(u"GET"_s, kSubjects, subjects({subject(u"s"_s, u"Sales"_s, u"sales"_s)}));
        backend().on(u"GET"_s, kObservations, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w;
        PipelinePage *page = loaded(w);
        QCOMPARE(page->shown(), PipelinePage::Shown::empty);
        QVERIFY(page->data().hasSalesSubject);
    }

    // Anything else that throws shows the error card; "Try again" loads once more.
    void unexpectedFailureShowsTheErrorCard()
    {
        int calls = 0;
        // co_return makes this lambda a coroutine, so the exception is kept in the task and comes
        // out where the task is awaited, not at the call itself.
        auto loader = [&calls](const QObject *) -> QCoro::Task<PipelineData> {
            ++calls;
            if (calls == 1)
                throw std::runtime_error("The observation store is offline");
            PipelineData data;
            data.hasSalesSubject = true;
            data.prospects = {PipelineProspect::fromRow(QJsonObject{{u"name"_s, u"Back"_s}})};
            co_return data;
        };
        QWidget host;
        host.resize(1100, 800);
        auto *page = new PipelinePage(loader, &host);
        // No layout manages the page here, so it is given the host's size by hand.
        page->resize(host.size());
        host.show();
        QTRY_COMPARE(page->shown(), PipelinePage::Shown::error);
        QCOMPARE(page->stateTitle(), u"I couldn't load your pipeline"_s);
        // The text of the exception is shown to the user unchanged.
        QCOMPARE(page->stateText(), u"The observation store is offline"_s);
        QVERIFY(page->tryAgainButton());
        QTest::mouseClick(page->tryAgainButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), PipelinePage::Shown::list);
        // One load when the page opened and one for the button, with no automatic retry in
        // between.
        QCOMPARE(calls, 2);
        QTRY_COMPARE(names(page), QStringList{u"Back"_s});
    }

    // Three wheel notches up at the top of the list load again; the list the wheel turned in
    // gives way to the loading view while its own event is still being delivered.
    void pullingTheListDownLoadsAgain()
    {
        backend().on(u"GET"_s, kSubjects, subjects({subject(u"s"_s, u"Sales"_s, u"sales"_s)}));
        int calls = 0;
        // The name depends on the number of the request, so "After" on screen proves that a second
        // reply was used and not the first one drawn again.
        backend().on(u"GET"_s, kObservations, [&calls](const FakeRequest &) {
            ++calls;
            return rows({QJsonObject{{u"name"_s, calls == 1 ? u"Before"_s : u"After"_s}}});
        });
        Window w;
        PipelinePage *page = loaded(w);
        QTRY_COMPARE(names(page), QStringList{u"Before"_s});
        QVERIFY(page->refreshArea());
        // The reload can destroy this viewport. The QPointer then turns null and the loop below
        // stops instead of sending events to a deleted widget.
        QPointer<QWidget> viewport = page->refreshArea()->content()->viewport();
        // One wheel notch is 120 units of angle delta, so this many notches add up to the pull
        // distance.
        for (int i = 0; i < PullToRefreshArea::pullDistance / 120 && viewport; ++i) {
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QTRY_COMPARE(names(page), QStringList{u"After"_s});
        QCOMPARE(calls, 2);
        // The refresh area is back once the list has replaced the loading view, so the list can be
        // pulled again.
        QVERIFY(page->refreshArea());
    }

    // Pressing F5 loads again; a slower earlier load that ends last does not win.
    void f5ReloadsAndTheLatestLoadWins()
    {
        backend().on(u"GET"_s, kSubjects, subjects({subject(u"s"_s, u"Sales"_s, u"sales"_s)}));
        int calls = 0;
        // The first and third requests are answered at once and the second only after 700 ms, so
        // the replies arrive in the order first, third, second.
        backend().on(u"GET"_s, kObservations, [&calls](const FakeRequest &) {
            ++calls;
            if (calls == 2) {
                FakeResponse slow = rows({QJsonObject{{u"name"_s, u"Stale"_s}}});
                slow.delayMs = 700;
                return slow;
            }
            return rows({QJsonObject{{u"name"_s, calls == 1 ? u"First"_s : u"Fresh"_s}}});
        });
        Window w;
        PipelinePage *page = loaded(w);
        QTRY_COMPARE(names(page), QStringList{u"First"_s});
        QTest::keyClick(page, Qt::Key_F5);
        // The second request must have reached the backend before F5 is pressed again. Otherwise
        // the load started last could be the one that gets the slow reply.
        QTRY_COMPARE(calls, 2);
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(names(page), QStringList{u"Fresh"_s});
        // The wait is longer than the 700 ms delay, so "Stale" has had its time to arrive. The
        // name must still be "Fresh" afterwards.
        QTest::qWait(1000);
        QCOMPARE(calls, 3);
        QCOMPARE(names(page), QStringList{u"Fresh"_s});
    }
};

// Returns QTest's result, zero when nothing failed, for main() to combine with the other suites.
int runPipelinePageTest(int argc, char *argv[])
{
    PipelinePageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pipeline_page.moc"
