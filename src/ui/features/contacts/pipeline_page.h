#pragma once

#include "kit/elegant_card.h"
#include "models/pipeline_prospect.h"
#include "services/scope/pipeline_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QStackedLayout;

namespace solmek {

class CenteredListView;
class ElegantToneChip;
class ElidedText;
class PrimaryButton;
class PullToRefreshArea;

// One prospect: the name with "Overdue" and the stage, the company and follow-up line, and the
// next step. Read-only: the card does nothing when tapped.
class PipelineProspectCard : public ElegantCard {
    Q_OBJECT
public:
    PipelineProspectCard(const PipelineProspect &prospect, const QDateTime &now, QWidget *parent = nullptr);

    const PipelineProspect &prospect() const { return m_prospect; }
    bool isOverdue() const { return m_overdue; }
    ElegantToneChip *overdueChip() const { return m_overdueChip; }
    ElegantToneChip *stageChip() const { return m_stageChip; }
    // None when the line is not shown.
    std::optional<QString> detailLine() const { return m_detail; }
    std::optional<QString> nextLine() const { return m_next; }

    // The company, "Follow up (was) …" and "Last touch …", joined by " · "; none without parts.
    static std::optional<QString> detailFor(const PipelineProspect &prospect, const QDateTime &now);

private:
    PipelineProspect m_prospect;
    bool m_overdue = false;
    ElegantToneChip *m_overdueChip = nullptr;
    ElegantToneChip *m_stageChip = nullptr;
    std::optional<QString> m_detail;
    std::optional<QString> m_next;
};

// The sales pipeline: the prospects the assistant tracks for the workspace's sales subject,
// soonest follow-up first. Read-only; the user changes it by asking in chat. Pulling the list
// down (or F5) loads it again.
class PipelinePage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    static inline const QString hintText =
        QStringLiteral("Read-only for now. Ask me in chat to log or update a prospect.");

    // What one load runs; the page's own pipeline service unless given.
    using Loader = std::function<QCoro::Task<PipelineData>(const QObject *owner)>;

    explicit PipelinePage(QWidget *parent = nullptr);
    // With another loader (a failing one, to show the error state).
    explicit PipelinePage(Loader loader, QWidget *parent = nullptr);
    ~PipelinePage() override;

    Shown shown() const;
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const PipelineData &data() const { return m_data; }
    // The title of the state card shown (error or empty); empty otherwise.
    QString stateTitle() const;
    QString stateText() const;
    PrimaryButton *tryAgainButton() const { return m_tryAgain; }
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    // The prospect cards built so far, in order.
    QList<PipelineProspectCard *> prospectCards() const;
    // Starts a load (pull, F5, "Try again").
    void refresh();

private:
    QCoro::Task<void> load();
    void showState();
    QWidget *buildItem(int index);
    QWidget *buildStateCard(char32_t glyph, const QColor &color, const QString &title, const QString &text, bool retry);

    PipelineService m_service;
    Loader m_loader;
    PipelineData m_data = PipelineData::empty();
    bool m_loading = true;
    std::optional<QString> m_error;
    // Loads are not serialised; only the latest one started may set the state.
    quint64 m_loadCount = 0;

    QWidget *m_body = nullptr;
    QWidget *m_shownView = nullptr;
    CenteredListView *m_list = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
    PrimaryButton *m_tryAgain = nullptr;
    ElidedText *m_stateTitle = nullptr;
    ElidedText *m_stateText = nullptr;
};

} // namespace solmek
