// "What you run" shots: the page with the devbackend's 30 subjects in four groups, empty and
// loading; the name dialog; the constituency picker with results, with none, and its custom entry.
#include "shot_layout.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/operates_subjects_dialogs.h"
#include "features/profile/operates_subjects_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "operates_subject_routes.h"
#include "view_models/scope_context_view_model.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Each shot opens a real page against a fake backend picked by Kind, and the dialog shots then
// press the page's own buttons from timers. Backends are made on first use and kept, one per Kind.
// The base URLs in EnvConfig are shared by the whole process, so they are pointed before the page
// is built and cleared later by a timer.
enum class Kind { subjects, empty, silent };

FakeBackend &backend(Kind kind)
{
    static QHash<int, FakeBackend *> backends;
    FakeBackend *&b = backends[int(kind)];
    // operator[] inserts a null pointer for a Kind not seen before, and b refers to that slot, so
    // the assignment below is what keeps the backend for later calls.
    if (!b) {
        b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        if (kind == Kind::empty)
            b->on(u"GET"_s, u"/user/operates-subjects"_s,
                  FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonArray()}}));
        // Withholding the list keeps the page loading, which is what the skeleton shot shows.
        if (kind == Kind::silent)
            b->holdBack(u"GET"_s, u"/user/operates-subjects"_s);
        solmek::test::installOperatesSubjectRoutes(*b);
    }
    return *b;
}

void pointAt(Kind kind)
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = backend(kind).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // The hosts stay set past the dialog steps at 500 and 700 ms. Only the latest call may clear
    // them: if two pages are made a second apart, the first timer holds mine 1 while pointed is 2
    // and does nothing. The origin check also leaves alone hosts that other code has set since.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

OperatesSubjectsPage *makePage(Kind kind)
{
    pointAt(kind);
    auto *p = new OperatesSubjectsPage;
    p->followScope(new ScopeContextViewModel(p));
    return p;
}

QWidget *page(Kind kind) { return new ShotPageFrame(makePage(kind), true); }

enum class Open { nameDialog, picker, pickerNone, pickerCustom };

QWidget *dialog(Open what)
{
    OperatesSubjectsPage *p = makePage(Kind::subjects);
    QPointer<OperatesSubjectsPage> guard(p);
    QTimer::singleShot(500, p, [guard, what] {
        if (!guard)
            return;
        // Buttons are matched by their visible label, so a changed wording means no click and a
        // shot without the dialog.
        const QString wanted = what == Open::nameDialog ? u"Add another branch"_s : u"Add another constituency"_s;
        for (TextActionButton *b : guard->addAnotherButtons()) {
            if (b->text() == wanted)
                b->click();
        }
        // The dialog is looked up 200 ms after the click to give it time to open; guard is checked
        // again because the page may be gone by then.
        QTimer::singleShot(200, guard, [guard, what] {
            if (!guard)
                return;
            if (what == Open::nameDialog) {
                if (auto *d = guard->window()->findChild<DiscoveredAddDialog *>())
                    d->field()->lineEdit()->setText(u"Velachery East"_s);
                return;
            }
            auto *d = guard->window()->findChild<CanonicalPickerDialog *>();
            if (!d)
                return;
            if (what == Open::pickerNone)
                d->searchField()->lineEdit()->setText(u"zzqx"_s);
            if (what == Open::pickerCustom) {
                d->addCustomButton()->click();
                d->customField()->lineEdit()->setText(u"Old Town ward 4"_s);
            }
        });
    });
    return new ShotPageFrame(p, true);
}

const QSize wide(1100, 900);

} // namespace

SOLMEK_SHOT(
    "operates-subjects-page", [](QWidget *) { return page(Kind::subjects); }, wide, 900);
SOLMEK_SHOT(
    "operates-subjects-empty", [](QWidget *) { return page(Kind::empty); }, wide, 700);
SOLMEK_SHOT(
    "operates-subjects-skeleton", [](QWidget *) { return page(Kind::silent); }, wide, 400);
SOLMEK_SHOT(
    "operates-subjects-name-dialog", [](QWidget *) { return dialog(Open::nameDialog); }, wide, 1100);
// The picker is filled about 700 ms in, so the wait given here has to stay above that.
SOLMEK_SHOT(
    "operates-subjects-picker", [](QWidget *) { return dialog(Open::picker); }, wide, 2500);
SOLMEK_SHOT(
    "operates-subjects-picker-none", [](QWidget *) { return dialog(Open::pickerNone); }, wide, 2500);
SOLMEK_SHOT(
    "operates-subjects-picker-custom", [](QWidget *) { return dialog(Open::pickerCustom); }, wide, 2500);

} // namespace solmek::shots
