// The list page frame over a list model whose pages arrive when the test says so.
#include "list_test_support.h"

#include "kit/elegant_button_primary.h"
#include "kit/list_page_frame.h"
#include "kit/progress_indicator.h"
#include "kit/virtual_row_viewport.h"
#include "test_events.h"
#include "view_models/list_model.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

using View = ListPageFrame::View;

void wheel(QWidget *target, int notches, int step)
{
    for (int i = 0; i < notches; ++i) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
}

} // namespace

class TestListPageFrame : public QObject {
    Q_OBJECT

    ManualFeed m_feed;
    std::unique_ptr<QWidget> m_window;
    ListModel<QString> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;

    void open(bool pull = true, bool keyed = false, ListPageFrame::ErrorViewBuilder errorView = {})
    {
        m_window = std::make_unique<QWidget>();
        m_model = new ListModel<QString>(
            [this](ListQuery query, QObject *) -> QCoro::Task<ListPage<QString>> {
                auto fetch = m_feed.fetch();
                auto request = fetch(PaginationParams{query.page, query.limit});
                PaginatedResponse<QString> page = co_await std::move(request);
                co_return ListPage<QString>{page.items, page.pagination.hasNext};
            },
            m_window.get());
        m_model->setPageSize(20);
        ListPageFrame::Texts texts;
        texts.list = u"Notes"_s;
        texts.loading = u"Loading notes"_s;
        texts.empty = u"No notes yet"_s;
        texts.error = u"Notes could not load"_s;
        ListPageFrame::Options options;
        options.pullToRefresh = pull;
        options.errorView = std::move(errorView);
        if (keyed)
            options.rowKey = [this](int index) { return m_model->rowAt(index); };
        m_frame = new ListPageFrame(
            m_model, [this](int index) { return new QLabel(m_model->rowAt(index)); }, texts, options, m_window.get());
        m_window->resize(400, 300);
        m_frame->resize(400, 300);
        m_window->show();
        m_model->reload();
    }
    static QAccessibleInterface *accessible(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        qDeleteAll(m_feed.calls);
        m_feed.calls.clear();
    }

    // Each state names itself; the error's Retry is a button whose first action asks again.
    void statesSpeakAndRetryPresses()
    {
        open();
        QCOMPARE(m_frame->shownView(), View::skeleton);
        QAccessibleInterface *skeleton = accessible(m_frame->skeletonView());
        QCOMPARE(skeleton->text(QAccessible::Name), u"Loading notes"_s);
        QVERIFY(skeleton->state().busy);

        m_feed.fail(0, std::make_exception_ptr(std::runtime_error("server down")));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::error);
        QCOMPARE(accessible(m_frame->errorView())->text(QAccessible::Name), u"Notes could not load"_s);
        QCOMPARE(m_frame->failureLabel()->text(), u"server down"_s);
        QAccessibleInterface *retry = accessible(m_frame->retryButton());
        QCOMPARE(retry->role(), QAccessible::Button);
        QCOMPARE(retry->text(QAccessible::Name), u"Retry"_s);
        QAccessibleActionInterface *actions = retry->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        actions->doAction(actions->actionNames().first());
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_feed.calls.at(1)->params.page, 1);
        QCOMPARE(m_frame->shownView(), View::skeleton);

        m_feed.succeed(1, ManualFeed::page(1, 0, false, 20));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::empty);
        QCOMPARE(m_frame->emptyLabel()->text(), u"No notes yet"_s);
        QCOMPARE(accessible(m_frame->emptyLabel())->role(), QAccessible::StaticText);
        QCOMPARE(m_frame->viewport()->accessibleName(), u"Notes"_s);
    }

    // Near the end a loading row stands for the next page until it arrives; wheel turns up
    // past the top refresh when the page allows it, with the ring meanwhile.
    void loadsMoreAndRefreshesWhenPulled_data()
    {
        QTest::addColumn<bool>("pull");
        QTest::newRow("pull refreshes") << true;
        QTest::newRow("pull off") << false;
    }
    void loadsMoreAndRefreshesWhenPulled()
    {
        QFETCH(bool, pull);
        open(pull);
        m_feed.succeed(0, ManualFeed::page(1, 20, true, 20));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::list);
        VirtualRowViewport *list = m_frame->viewport();
        QCOMPARE(list->rowCount(), 20);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_feed.calls.at(1)->params.page, 2);
        QCOMPARE(list->rowCount(), 21);
        m_feed.succeed(1, ManualFeed::page(2, 5, false, 20));
        drainEvents();
        QCOMPARE(list->rowCount(), 25);

        list->verticalScrollBar()->setValue(0);
        wheel(list->viewport(), 3, 120);
        QCOMPARE(m_feed.calls.size(), pull ? 3 : 2);
        QCOMPARE(m_frame->refreshIndicator()->isVisible(), pull);
        QCOMPARE(m_frame->shownView(), View::list);
        if (pull) {
            QCOMPARE(m_feed.calls.at(2)->params.page, 1);
            m_feed.succeed(2, ManualFeed::page(1, 3, false, 20));
            drainEvents();
            QCOMPARE(list->rowCount(), 3);
            QVERIFY(!m_frame->refreshIndicator()->isVisible());
        }
    }

    // With row keys, a new row filter keeps the widgets of the rows that stay (a search typed
    // over loaded rows); a new first page builds every row again, as its rows may have changed.
    void refilterKeepsTheRowsThatStay()
    {
        open(true, true);
        m_feed.succeed(0, ManualFeed::page(1, 6, false, 20));
        drainEvents();
        VirtualRowViewport *list = m_frame->viewport();
        QTRY_COMPARE(list->builtRows().size(), 6);
        QWidget *second = list->rowWidget(1);
        QWidget *fourth = list->rowWidget(3);
        QWidget *fifth = list->rowWidget(4);
        const QPointer<QWidget> first(list->rowWidget(0));
        m_model->setRowFilter([](const QString &row) { return row.endsWith(u'1') || row.endsWith(u'3'); });
        drainEvents();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->rowWidget(0), second);
        QCOMPARE(list->rowWidget(1), fourth);
        QVERIFY(!first); // a row filtered out is gone
        QCOMPARE(qobject_cast<QLabel *>(list->rowWidget(1))->text(), u"p1-3"_s);
        QVERIFY(list->rowWidget(1)->isVisible());
        QCOMPARE(list->rowWidget(1)->y(), list->rowWidget(0)->geometry().bottom() + 1);
        // Widened again: the kept rows stay, the others are built.
        m_model->setRowFilter({});
        drainEvents();
        QCOMPARE(list->rowCount(), 6);
        QCOMPARE(list->rowWidget(1), second);
        QCOMPARE(list->rowWidget(3), fourth);
        QVERIFY(list->rowWidget(4) != nullptr);
        QVERIFY(list->rowWidget(4) != fifth);
        // A refresh answering the same rows builds them anew.
        m_model->refresh();
        m_feed.succeed(1, ManualFeed::page(1, 6, false, 20));
        drainEvents();
        QCOMPARE(list->rowCount(), 6);
        QVERIFY(list->rowWidget(1) != second);
    }

    // A row the model edits by key is built (or dropped) alone; the rows around it keep their
    // widgets and stand right after one another.
    void rowsEditedByKeyAloneAreBuilt()
    {
        open(true, true);
        m_model->setRowKey([](const QString &row) { return row; });
        m_feed.succeed(0, ManualFeed::page(1, 4, false, 20));
        drainEvents();
        VirtualRowViewport *list = m_frame->viewport();
        QTRY_COMPARE(list->builtRows().size(), 4);
        QWidget *first = list->rowWidget(0);
        QWidget *third = list->rowWidget(2);
        QWidget *fourth = list->rowWidget(3);
        const QPointer<QWidget> second(list->rowWidget(1));
        const auto text = [&](int index) { return qobject_cast<QLabel *>(list->rowWidget(index))->text(); };
        const auto stacked = [&] {
            for (int i = 1; i < list->rowCount(); ++i) {
                if (list->rowWidget(i)->y() != list->rowWidget(i - 1)->geometry().bottom() + 1)
                    return false;
            }
            return true;
        };

        m_model->remove(u"p1-1"_s);
        drainEvents();
        QCOMPARE(list->rowCount(), 3);
        QVERIFY(!second);
        QCOMPARE(list->rowWidget(0), first);
        QCOMPARE(list->rowWidget(1), third);
        QCOMPARE(list->rowWidget(2), fourth);
        QVERIFY(stacked());

        m_model->upsert(u"made"_s);
        drainEvents();
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(text(0), u"made"_s);
        QCOMPARE(list->rowWidget(1), first);
        QCOMPARE(list->rowWidget(3), fourth);
        QVERIFY(stacked());

        // Replaced in place: that row alone is built again.
        m_model->upsert(u"p1-2"_s);
        drainEvents();
        QCOMPARE(list->rowCount(), 4);
        QVERIFY(list->rowWidget(2) != third);
        QCOMPARE(text(2), u"p1-2"_s);
        QCOMPARE(list->rowWidget(1), first);
        QCOMPARE(list->rowWidget(3), fourth);
        QCOMPARE(m_frame->rowsShown(), 4);
        QVERIFY(stacked());
    }

    // A page's own error view is built for each failure it shows, and its retry asks again.
    void pageErrorViewPerFailure()
    {
        QStringList built;
        open(true, false, [&built](const QString &failure, std::function<void()> retry) -> QWidget * {
            built.append(failure);
            auto *view = new QWidget;
            auto *column = new QVBoxLayout(view);
            column->addWidget(new QLabel(failure));
            auto *button = new PrimaryButton(u"Try again"_s, std::move(retry));
            button->setObjectName(u"pageRetry"_s);
            column->addWidget(button);
            return view;
        });
        QVERIFY(!m_frame->failureLabel() && !m_frame->retryButton());
        QVERIFY(built.isEmpty());
        m_feed.fail(0, std::make_exception_ptr(std::runtime_error("server down")));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::error);
        QCOMPARE(built, QStringList{u"server down"_s});
        QCOMPARE(accessible(m_frame->errorView())->text(QAccessible::Description), u"server down"_s);
        auto *retry = m_frame->errorView()->findChild<PrimaryButton *>(u"pageRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_frame->shownView(), View::skeleton);
        m_feed.fail(1, std::make_exception_ptr(std::runtime_error("still down")));
        drainEvents();
        QCOMPARE(built, (QStringList{u"server down"_s, u"still down"_s}));
        const QList<QLabel *> shown = m_frame->errorView()->findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *label : shown) {
            if (label->isVisible())
                texts.append(label->text());
        }
        QCOMPARE(texts, QStringList{u"still down"_s});
    }
};

int runFrameTests(int argc, char **argv)
{
    TestListPageFrame frame;
    return QTest::qExec(&frame, argc, argv);
}

#include "tst_kit_lists_frame.moc"
