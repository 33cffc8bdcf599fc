#pragma once

#include "models/competitor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace solmek {

class CompetitorService;
class CoreServices;
class KitButton;

// The competitors on the profile: one row per tracked channel, a removal per row, and a small
// dialog that adds one channel. The holder asks it to load again on its refresh.
class CompetitorsSection : public QWidget {
    Q_OBJECT
public:
    CompetitorsSection(CoreServices &services, QWidget *parent = nullptr);

    enum class Shown { placeholder, empty, rows };
    Shown shown() const;
    const QList<Competitor> &rows() const { return m_rows; }
    KitButton *addButton() const { return m_add; }
    // The empty card, or the link under the rows.
    KitButton *addLink() const;
    // The remove control of each row, in row order.
    QList<KitButton *> removeButtons() const { return m_removeButtons; }

    // Reads the rows again; the ones shown stay until the answer. An older read's answer that
    // comes after a newer one is dropped.
    void reload();

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> openAddDialog();
    QCoro::Task<void> remove(Competitor row);
    void rebuild();

    CompetitorService &m_service;
    QList<Competitor> m_rows;
    bool m_loading = true;
    quint64 m_generation = 0;

    KitButton *m_add = nullptr;
    QWidget *m_placeholder = nullptr;
    KitButton *m_empty = nullptr;
    QWidget *m_rowsCard = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    KitButton *m_rowsLink = nullptr;
    QList<KitButton *> m_removeButtons;
};

} // namespace solmek
