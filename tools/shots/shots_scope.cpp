// Scope shots: the menu column with nothing run, with one category and with several.
#include "shot_registry.h"

#include "shell/scope_menu_column.h"
#include "view_models/scope_context_view_model.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

Subject subject(const QString &id, const QString &name, const QString &category)
{
    Subject s;
    s.id = id;
    s.name = name;
    s.category = category;
    return s;
}

// Builds the column over a model owned by the window, which therefore lives on after this function
// returns. With nullopt setCurrent is not called at all, so the model keeps its starting
// selection.
QWidget *column(QWidget *window, QList<Subject> subjects, std::optional<QString> current)
{
    auto *model = new ScopeContextViewModel(window);
    // The subjects go in before the current id, so that r2, for example, names a subject the model
    // already holds when it is selected.
    model->setAvailableSubjectsForTesting(std::move(subjects));
    if (current) {
        auto task = model->setCurrent(current);
        Q_UNUSED(task);
    }
    auto *widget = new ScopeMenuColumn(model);
    widget->setMinimumHeight(560);
    return widget;
}

} // namespace

SOLMEK_SHOT(
    "scope-menu-column-empty", [](QWidget *w) { return column(w, {}, std::nullopt); }, QSize(340, 620), 100);
SOLMEK_SHOT(
    "scope-menu-column-regions",
    [](QWidget *w) {
        // Three subjects share one category, and the middle one is current, so the selected row
        // has a neighbour on both sides.
        return column(w,
                      {subject(u"r1"_s, u"Lakes North"_s, u"REGION"_s), subject(u"r2"_s, u"Lakes South"_s, u"REGION"_s),
                       subject(u"r3"_s, u"Riverside"_s, u"REGION"_s)},
                      QStringLiteral("r2"));
    },
    QSize(340, 620), 100);
SOLMEK_SHOT(
    "scope-menu-column-mixed",
    [](QWidget *w) {
        // FARM appears first and third with another category between, so the input order does not
        // group it. The long warehouse name tries the column's limited width.
        return column(w,
                      {subject(u"f1"_s, u"Apple orchard"_s, u"FARM"_s),
                       subject(u"o1"_s, u"Head office"_s, u"ORGANIZATION"_s),
                       subject(u"f2"_s, u"Hill pasture"_s, u"FARM"_s),
                       subject(u"x1"_s, u"Warehouse with a very long name indeed"_s, u"OTHER"_s)},
                      std::nullopt);
    },
    QSize(340, 720), 100);

} // namespace solmek::shots
