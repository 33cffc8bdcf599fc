// The goals page (with strategies, without any, empty, a search with no match) and the decision
// editor (its field errors, the unsaved-changes question), fed by an in-process fake backend
// through the real clients.
#include "shot_layout.h"
#include "shot_registry.h"

#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/decisions/decision_choice_chip.h"
#include "features/decisions/decision_edit_page.h"
#include "features/goals/goals_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_text_field.h"
#include "kit/page_search_field.h"
#include "shot_backend.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeRequest;
using test::FakeResponse;

FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

QString daysFromNow(int days) { return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODateWithMs); }

QList<QJsonObject> goals()
{
    const auto goal = [](const char *id, const char *name, const char *status, const char *anchor, QJsonObject extra) {
        QJsonObject g{{u"id"_s, QLatin1String(id)},         {u"name"_s, QString::fromUtf8(name)},
                      {u"status"_s, QLatin1String(status)}, {u"metricName"_s, u"Covers"_s},
                      {u"targetKind"_s, u"numeric"_s},      {u"horizonKind"_s, u"ongoing"_s}};
        if (*anchor)
            g.insert(u"anchorSubjectName"_s, QString::fromUtf8(anchor));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            g.insert(it.key(), it.value());
        return g;
    };
    return {goal("g-roast", "Fill the Sunday roast sitting", "on_pace", "Riverside branch",
                 {{u"targetValue"_s, 90}, {u"metricUnit"_s, u"covers"_s}}),
            goal("g-waste", "Cut food waste by a fifth", "off_pace", "Harbour kitchen",
                 {{u"targetValue"_s, 40},
                  {u"metricUnit"_s, u"kg"_s},
                  {u"horizonKind"_s, u"window"_s},
                  {u"horizonStart"_s, daysFromNow(-20)},
                  {u"horizonEnd"_s, daysFromNow(40)}}),
            goal("g-brunch", "Be the street's brunch spot", "pending", "",
                 {{u"targetKind"_s, u"qualitative"_s},
                  {u"targetDescription"_s, u"Named first when locals recommend brunch"_s},
                  {u"horizonKind"_s, u"lifespan_of_anchor"_s}}),
            goal("g-reviews", "Collect 50 new Google reviews", "active", "Riverside branch",
                 {{u"targetValue"_s, 50}, {u"metricUnit"_s, u"reviews"_s}})};
}

QList<QJsonObject> strategies()
{
    const auto play = [](const char *id, const char *name, const char *status, QStringList goalIds) {
        return QJsonObject{{u"id"_s, QLatin1String(id)},
                           {u"name"_s, QString::fromUtf8(name)},
                           {u"status"_s, QLatin1String(status)},
                           {u"goalIds"_s, QJsonArray::fromStringList(goalIds)}};
    };
    return {play("s-preorder", "Pre-order the Sunday roast on Friday", "ACTIVE", {u"g-roast"_s}),
            play("s-log", "A waste log at the pass, read every Monday", "ACTIVE", {u"g-waste"_s}),
            play("s-specials", "Yesterday's surplus as the lunch special", "PAUSED", {u"g-waste"_s})};
}

enum class GoalsState { strategies, none, empty, noMatch };

QWidget *goalsPage(GoalsState state)
{
    FakeBackend *b = backend();
    b->clearRoutes();
    const QList<QJsonObject> shown = state == GoalsState::empty ? QList<QJsonObject>{} : goals();
    b->on(u"GET"_s, u"/goals"_s, [shown](const FakeRequest &) {
        QJsonArray items;
        for (const QJsonObject &g : shown)
            items.append(g);
        return FakeResponse::json(QJsonObject{
            {u"data"_s,
             QJsonObject{{u"items"_s, items}, {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"hasNext"_s, false}}}}}});
    });
    const QList<QJsonObject> plays = state == GoalsState::strategies ? strategies() : QList<QJsonObject>{};
    b->on(u"GET"_s, u"/strategies"_s, [plays](const FakeRequest &r) {
        QJsonArray items;
        for (const QJsonObject &s : plays) {
            if (s.value(u"status"_s) == r.queryValue(u"status"_s))
                items.append(s);
        }
        return FakeResponse::json(QJsonObject{{u"data"_s, items}});
    });
    auto *page = new GoalsPage;
    if (state == GoalsState::noMatch) {
        QPointer<GoalsPage> guard(page);
        QTimer::singleShot(400, page, [guard] {
            if (guard)
                guard->controls()->searchField()->lineEdit()->setText(u"lighthouse"_s);
        });
    }
    return new ShotPageFrame(page, true);
}

enum class EditState { errors, unsaved };

QWidget *editPage(EditState state)
{
    FakeBackend *b = backend();
    b->clearRoutes();
    b->on(u"GET"_s, u"/decisions/:id"_s,
          FakeResponse::json(QJsonObject{
              {u"status"_s, u"success"_s},
              {u"data"_s, QJsonObject{{u"id"_s, u"dec-large-tables"_s},
                                      {u"condition"_s, u"A booking for more than 8 people comes in"_s},
                                      {u"action"_s, u"Ask for a 20% deposit through the booking link before "
                                                    u"confirming"_s},
                                      {u"description"_s, u"Deposits for large tables"_s},
                                      {u"status"_s, u"ACTIVE"_s},
                                      {u"priority"_s, u"MEDIUM"_s}}}}));
    auto *page = new DecisionEditPage(solmek::test::services(), u"dec-large-tables"_s);
    QPointer<DecisionEditPage> guard(page);
    QTimer::singleShot(400, page, [guard, state] {
        if (!guard)
            return;
        if (state == EditState::errors) {
            guard->descriptionField()->setText(QString());
            guard->conditionField()->setText(u"   "_s);
            guard->updateButton()->click();
            return;
        }
        for (DecisionChoiceChip *chip : guard->priorityChips()) {
            if (chip->text() == u"Critical")
                chip->click();
        }
        QCoreApplication::postEvent(guard, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    return new ShotPageFrame(page, true);
}

const QSize pageSize(1100, 900);
constexpr int settleMs = 1200;

} // namespace

SOLMEK_SHOT(
    "goals-strategies", [](QWidget *) { return goalsPage(GoalsState::strategies); }, pageSize, settleMs);
SOLMEK_SHOT(
    "goals-no-strategies", [](QWidget *) { return goalsPage(GoalsState::none); }, pageSize, settleMs);
SOLMEK_SHOT(
    "goals-empty", [](QWidget *) { return goalsPage(GoalsState::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "goals-no-match", [](QWidget *) { return goalsPage(GoalsState::noMatch); }, pageSize, settleMs);
SOLMEK_SHOT(
    "decision-edit-errors", [](QWidget *) { return editPage(EditState::errors); }, QSize(1100, 1100), settleMs);
SOLMEK_SHOT(
    "decision-edit-unsaved", [](QWidget *) { return editPage(EditState::unsaved); }, pageSize, settleMs);

} // namespace solmek::shots

#endif
