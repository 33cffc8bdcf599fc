// Scope shots: the menu column with nothing run, with one category and with several.
#include "shot_registry.h"

#include "view_models/scope_context_view_model.h"
#include "widgets/scope_menu_column.h"

#include <QCoro/QCoroTask>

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

QWidget *column(QWidget *window, QList<Subject> subjects, std::optional<QString> current)
{
    auto *model = new ScopeContextViewModel(window);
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

SOLMEK_SHOT("scope-menu-column-empty", [](QWidget *w) { return column(w, {}, std::nullopt); }, QSize(340, 620), 100);
SOLMEK_SHOT(
    "scope-menu-column-regions",
    [](QWidget *w) {
        return column(w,
                      {subject("r1", "Lakes North", "REGION"), subject("r2", "Lakes South", "REGION"),
                       subject("r3", "Riverside", "REGION")},
                      QStringLiteral("r2"));
    },
    QSize(340, 620), 100);
SOLMEK_SHOT(
    "scope-menu-column-mixed",
    [](QWidget *w) {
        return column(w,
                      {subject("f1", "Apple orchard", "FARM"), subject("o1", "Head office", "ORGANIZATION"),
                       subject("f2", "Hill pasture", "FARM"), subject("x1", "Warehouse with a very long name indeed", "OTHER")},
                      std::nullopt);
    },
    QSize(340, 720), 100);

} // namespace solmek::shots
