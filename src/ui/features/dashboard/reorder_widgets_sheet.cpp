/*
 * Builds the sheet that edits a draft of the widget order, and the coroutine that opens it and
 * waits for its answer. The constructor copies the model's visible entries into m_draft; each move
 * reported by the list changes that draft, and showDraft() rebuilds the rows from it. save() sends
 * the ids in draft order to the model and pops the sheet with the outcome, which
 * showReorderWidgetsSheet() turns into its bool. While m_saving is set, moves and further saves
 * are ignored.
 */
#include "features/dashboard/reorder_widgets_sheet.h"

#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/reorder_list.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "kit/text_color.h"
#include "kit/tinted_box.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

ReorderWidgetsSheet::ReorderWidgetsSheet(DashboardConfigViewModel *model, QHash<QString, QString> titles,
                                         QWidget *caller, QWidget *parent)
    : QWidget(parent), m_model(model), m_titles(std::move(titles)), m_caller(caller)
{
    setObjectName(QStringLiteral("reorderWidgetsSheet"));
    // Without a model the draft stays empty, the sheet shows its empty text, and save() returns at
    // once.
    if (m_model)
        m_draft = m_model->visibleCustomizations();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = dashboardLabel(QStringLiteral("Reorder widgets"), this);
    title->setFont(DashboardStyle::forWidget(this).sheetTitle.font());
    texts->addWidget(title);
    auto *hint = dashboardLabel(QStringLiteral("Drag the handle to reorder"), this);
    hint->setFont(AppTheme::labelSmall().font());
    setTextColor(hint, &AppTheme::txtSecondary);
    texts->addWidget(hint);
    header->addLayout(texts, 1);
    // Cancel answers false, the same value as a failed save; only the failed save adds a toast.
    m_cancel = new TextActionButton(
        QStringLiteral("Cancel"), [this] { ElegantModalSheet::pop(this, false); }, this);
    header->addWidget(m_cancel, 0, Qt::AlignVCenter);
    m_save = new CleanButton(
        QStringLiteral("Save"), [this] { runDetached(save(), this, QStringLiteral("V2Dashboard")); },
        CleanButtonVariant::primary, this);
    m_save->setObjectName(QStringLiteral("reorderSave"));
    header->addWidget(m_save, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto *panel = new TintedBox([](const QWidget *w) { return withAlpha(AppTheme::txtPrimary(w), 0.03); }, this);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    auto *scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent, because setWidget() below hands it to the scroll area.
    auto *inner = new QWidget;
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReorderList(ReorderList::RowStyle::card, inner);
    innerLayout->addWidget(m_list);
    m_empty = dashboardLabel(QStringLiteral("Your dashboard is empty. Add widgets first."), inner);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setFont(AppTheme::labelMedium().font());
    setTextColor(m_empty, &AppTheme::txtSecondary);
    innerLayout->addWidget(m_empty, 1);
    innerLayout->addStretch(1);
    scroll->setWidget(inner);
    // Has to follow setWidget(), which turns the background fill on; a filled background would
    // hide the panel's tint.
    inner->setAutoFillBackground(false);
    panelLayout->addWidget(scroll);
    column->addWidget(panel, 1);
    connect(m_list, &ReorderList::moveRequested, this, [this](int from, int slot) {
        // The list queues its signal, so a move asked for just before Save can arrive after saving
        // has begun. Dropping it keeps the draft equal to the order that was sent.
        if (m_saving)
            return;
        // With A, B, C, moving from 0 to slot 3 gives B, C, A. Indices out of range return the
        // list unchanged.
        m_draft = ReorderList::moved(m_draft, from, slot);
        showDraft();
    });
    showDraft();
}

void ReorderWidgetsSheet::showDraft()
{
    QStringList keys;
    QStringList titles;
    for (const WidgetCustomization &entry : std::as_const(m_draft)) {
        keys << entry.shapeId;
        // An id without a title is shown as the id itself.
        titles << m_titles.value(entry.shapeId, entry.shapeId);
    }
    m_list->setRows(keys, titles);
    m_list->setVisible(!m_draft.isEmpty());
    m_empty->setVisible(m_draft.isEmpty());
}

QCoro::Task<void> ReorderWidgetsSheet::save()
{
    if (m_saving || !m_model)
        co_return;
    // The sheet, the model and the caller can each be destroyed while the save is awaited, so the
    // coroutine keeps guarded pointers of its own instead of reading members afterwards.
    QPointer<ReorderWidgetsSheet> self(this);
    QPointer<DashboardConfigViewModel> model = m_model;
    QPointer<QWidget> caller = m_caller;
    m_saving = true;
    m_save->setLoading(true);
    // Takes away Cancel's action, so it cannot close the sheet with false while the request is
    // still running.
    m_cancel->setOnPressed({});
    for (ReorderHandle *handle : m_list->handles())
        handle->setEnabled(false);
    QStringList order;
    for (const WidgetCustomization &entry : std::as_const(m_draft))
        order << entry.shapeId;
    auto reorder = model->reorderVisible(order);
    const bool ok = co_await std::move(reorder);
    // If the sheet went away during the wait, its members must not be touched, and no toast is
    // shown.
    if (!self)
        co_return;
    m_saving = false;
    // The sheet closes whether or not the save worked, which is why the buttons and handles are
    // not enabled again. From here on only locals are used, and the toast goes on the caller
    // because the sheet is closing.
    ElegantModalSheet::pop(this, ok);
    if (!ok)
        showToast(caller ? caller.data() : nullptr,
                  (model ? model->errorMessage() : std::nullopt).value_or(QStringLiteral("Couldn't save order")),
                  std::nullopt, ToastVariant::info);
}

QCoro::Task<bool> showReorderWidgetsSheet(QWidget *context, DashboardConfigViewModel *model,
                                          QHash<QString, QString> titles)
{
    if (!context)
        co_return false;
    auto *sheet = new ReorderWidgetsSheet(model, std::move(titles), context);
    // A panel of three quarters of the window, whatever the list holds.
    const int windowHeight = context->window()->height();
    // A window 800 high gives 600, less two space24.
    sheet->setMinimumHeight(int(std::lround(windowHeight * ReorderWidgetsSheet::heightShare)) - 2 * AppTheme::space24);
    auto shown = showElegantSheet<bool>(context, sheet, {});
    const std::optional<bool> answer = co_await std::move(shown);
    // A sheet closed without an answer gives no value and counts as false. `context` is not used
    // after the wait, so it may be gone by then.
    co_return answer.value_or(false);
}

} // namespace solmek
