// Contact list shots: a list with its members, a selection of two, an empty list, a search
// without a match, a list that fails to load, and the add-members sheet with ticks and a search.
#include "shot_registry.h"

#include "config/env_config.h"
#include "contact_routes.h"
#include "fake_backend.h"
#include "features/contacts/add_members_sheet.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/contacts/contact_list_member_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/page_search_field.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;

namespace solmek::shots {
namespace {

// A contact list page is loaded from one fake backend, created on first use and shared by the
// shots that follow. listPage() points the clients at it, builds the page and waits for the page's
// loadSettled signal before it acts as a user would: holding a row, typing a search or opening the
// add-members sheet. Input goes through press() and click(), which send mouse events straight to
// the widget. Later steps run from timers, so they check again that the page, rows or sheet exist.
FakeBackend &listBackend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    solmek::test::installContactRoutes(*backend, u"demo-user-1"_s);
    return *backend;
}

void press(QWidget *widget, QEvent::Type type)
{
    // The centre is well inside the widget, so the release of a click lands on it as well.
    const QPointF at = QRectF(widget->rect()).center();
    // The second button argument is the state after the event: left is still down after a press,
    // and nothing is down after a release.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // Delivered synchronously and without taking ownership, which is why the event can live on the
    // stack.
    QCoreApplication::sendEvent(widget, &event);
}

void click(QWidget *widget)
{
    press(widget, QEvent::MouseButtonPress);
    press(widget, QEvent::MouseButtonRelease);
}

enum class Then { nothing, select, noMatch, sheet, sheetSearch };

ContactListDetailPage *listPage(QWidget *window, const QString &id, Then then)
{
    // Only the newest shot's timer gives the hosts back, so a late one never cuts a later shot short.
    static int generation = 0;
    // For example, if shot 1 starts at 0 s and shot 2 at 3 s, the timer at 4 s sees 1 against 2
    // and does nothing, and the one at 7 s resets the hosts.
    const int mine = ++generation;
    // Set before the page is constructed, so that its first requests already go to the fake
    // backend.
    EnvConfig::setAllBaseUrlsForTesting(listBackend().origin());
    QTimer::singleShot(4000, qApp, [mine] {
        if (mine == generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(1200, 1000);
    auto *page = new ContactListDetailPage(test::services(), id);
    QPointer<ContactListDetailPage> guard(page);
    QObject::connect(
        page, &ContactListDetailPage::loadSettled, page,
        [guard, then, window] {
            // Lists with fewer than three rows, such as an empty or failed one, get no
            // interaction. It also guarantees the first row used below.
            if (!guard || guard->rows().size() < 3)
                return;
            switch (then) {
            case Then::nothing: break;
            case Then::select: {
                // A held press on the first row, then a tap on the third.
                press(guard->rows().first(), QEvent::MouseButtonPress);
                // No release is sent to the first row, so the press counts as held while this
                // timer runs. The tap must come after the hold has been recognised.
                QTimer::singleShot(1200, guard, [guard] {
                    if (guard && guard->rows().size() > 2)
                        click(guard->rows().at(2));
                });
                break;
            }
            case Then::noMatch: guard->searchField()->lineEdit()->insert(u"zzzz"_s); break;
            case Then::sheet:
            case Then::sheetSearch: {
                click(guard->addButton());
                // The sheet is looked up from the window after a pause, since the click on the add
                // button gives no pointer to it.
                QTimer::singleShot(900, window, [window, then] {
                    auto *sheet = window->findChild<MultiSelectContactsSheet *>();
                    if (!sheet)
                        return;
                    const QList<QAbstractButton *> rows = sheet->rows();
                    // Positions past the end are skipped: with three rows, 1 and 2 are ticked and
                    // 4 is ignored.
                    for (int i : {1, 2, 4}) {
                        if (i < rows.size())
                            click(rows.at(i));
                    }
                    // Typed after the ticks, so the positions above refer to the list before the
                    // search narrows it.
                    if (then == Then::sheetSearch)
                        sheet->searchField()->lineEdit()->insert(u"ma"_s);
                });
                break;
            }
            }
        },
        Qt::SingleShotConnection);
    return page;
}

} // namespace

SOLMEK_SHOT(
    "contact-list", [](QWidget *w) { return listPage(w, u"list-newsletter"_s, Then::nothing); }, QSize(1200, 1000),
    1500);
SOLMEK_SHOT(
    "contact-list-selection", [](QWidget *w) { return listPage(w, u"list-wholesale"_s, Then::select); },
    QSize(1200, 1000), 3000);
SOLMEK_SHOT(
    "contact-list-empty", [](QWidget *w) { return listPage(w, u"list-empty"_s, Then::nothing); }, QSize(1200, 800),
    1500);
SOLMEK_SHOT(
    "contact-list-no-match", [](QWidget *w) { return listPage(w, u"list-wholesale"_s, Then::noMatch); },
    QSize(1200, 800), 2500);
SOLMEK_SHOT(
    "contact-list-error", [](QWidget *w) { return listPage(w, u"list-gone"_s, Then::nothing); }, QSize(1200, 800),
    1500);
SOLMEK_SHOT(
    "contact-list-sheet", [](QWidget *w) { return listPage(w, u"list-wholesale"_s, Then::sheet); }, QSize(1200, 1000),
    3000);
SOLMEK_SHOT(
    "contact-list-sheet-search", [](QWidget *w) { return listPage(w, u"list-wholesale"_s, Then::sheetSearch); },
    QSize(1200, 1000), 3500);

} // namespace solmek::shots
