#pragma once

#include "models/widget_customization.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace solmek {

class CleanButton;
class DashboardConfigViewModel;
class ReorderList;
class TextActionButton;

// "Reorder widgets": a working copy of the layout's visible entries, dragged (or moved with
// Alt+Up and Alt+Down) into a new order; nothing is sent before "Save", which saves the order
// through the layout model and closes with its answer.
class ReorderWidgetsSheet : public QWidget {
    Q_OBJECT
public:
    ReorderWidgetsSheet(DashboardConfigViewModel *model, QHash<QString, QString> titles, QWidget *caller,
                        QWidget *parent = nullptr);

    const QList<WidgetCustomization> &draft() const { return m_draft; }
    bool isSaving() const { return m_saving; }
    ReorderList *list() const { return m_list; }
    CleanButton *saveButton() const { return m_save; }
    TextActionButton *cancelButton() const { return m_cancel; }

    // The sheet's height share of the window.
    static constexpr qreal heightShare = 0.75;

private:
    void showDraft();
    QCoro::Task<void> save();

    QPointer<DashboardConfigViewModel> m_model;
    QHash<QString, QString> m_titles;
    QPointer<QWidget> m_caller;
    QList<WidgetCustomization> m_draft;
    bool m_saving = false;
    ReorderList *m_list = nullptr;
    QLabel *m_empty = nullptr;
    CleanButton *m_save = nullptr;
    TextActionButton *m_cancel = nullptr;
};

// Opens the sheet over `context`'s window: true when the new order was saved; false when the
// save failed (a toast on `context` says why) or the sheet was cancelled or dismissed.
QCoro::Task<bool> showReorderWidgetsSheet(QWidget *context, DashboardConfigViewModel *model,
                                          QHash<QString, QString> titles);

} // namespace solmek
