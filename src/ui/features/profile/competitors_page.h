#pragma once

#include "models/competitor.h"
#include "shell/app_scaffold.h"
#include "utils/competitor_handles.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace solmek {

class CompetitorCard;
class CoreServices;
class ElegantListControls;
class ElidedText;
class PrimaryButton;

// The cards of the persons shown, one column, or two from 720 px of width.
class CompetitorGrid : public QWidget {
    Q_OBJECT
public:
    explicit CompetitorGrid(QWidget *parent = nullptr);

    // Shows `cards` in order (owned elsewhere: the page keeps them by person).
    void setCards(const QList<CompetitorCard *> &cards);
    const QList<CompetitorCard *> &cards() const { return m_cards; }
    int columns() const { return columnsFor(width()); }
    static int columnsFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply) const;

    QList<CompetitorCard *> m_cards;
};

// The competitors the assistant watches: searchable cards of persons with their channels, an
// add dialog for up to five channels at once, and removal of a person with all its channels.
class CompetitorsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit CompetitorsPage(CoreServices &services, QWidget *parent = nullptr);
    ~CompetitorsPage() override;

    enum class Shown { loading, empty, noMatch, grid };
    Shown shown() const;

    const ListModel<CompetitorPerson> &model() const { return *m_model; }
    ElegantListControls *controls() const { return m_controls; }
    bool controlsVisible() const;
    CompetitorGrid *grid() const { return m_grid; }
    QList<CompetitorCard *> cards() const { return m_grid->cards(); }
    CompetitorCard *cardFor(const QString &competitorUserId) const;
    PrimaryButton *addButton() const { return m_add; }
    PrimaryButton *emptyAddButton() const { return m_emptyAdd; }
    ElidedText *noMatchText() const { return m_noMatch; }

    // Shows `persons` as if the list had brought them (pictures and benchmarks).
    void showPersonsForTesting(const QList<CompetitorPerson> &persons);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildControls();
    QWidget *buildEmptyState();
    void onModelChanged();
    void onSearch(const QString &text);
    void syncView();
    void syncCards();
    void dropAccount(const QString &accountId);
    QCoro::Task<void> addCompetitors();
    QCoro::Task<void> removePerson(CompetitorPerson person);
    void openDetail(const CompetitorPerson &person);

    CoreServices &m_services;
    ListModel<CompetitorPerson> *m_model = nullptr;
    CompetitorSearchIndex m_index;
    QString m_query;          // trimmed, lower-cased
    QSet<QString> m_removing; // persons taken off the cards while their channels are removed
    QHash<QString, CompetitorCard *> m_cardsById;

    QWidget *m_body = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    PrimaryButton *m_add = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    PrimaryButton *m_emptyAdd = nullptr;
    QWidget *m_noMatchHolder = nullptr;
    ElidedText *m_noMatch = nullptr;
    CompetitorGrid *m_grid = nullptr;
};

} // namespace solmek
