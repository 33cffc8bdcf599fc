#pragma once

#include "models/competitor.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElidedText;
class KitButton;
class SingleEntityScreenContext;
class TextActionButton;

// One competitor: who it is, its tracked channels with links to their public profiles, a note
// that follower analytics are coming, and its recent activity, filtered by platform.
class CompetitorDetailPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString competitorUserId READ competitorUserId CONSTANT)
public:
    using Clock = std::function<QDateTime()>;

    CompetitorDetailPage(CoreServices &services, const QString &competitorUserId, QWidget *parent = nullptr);
    ~CompetitorDetailPage() override;

    enum class Shown { loading, error, content };
    Shown shown() const;

    const QString &competitorUserId() const { return m_id; }
    const std::optional<CompetitorDetail> &detail() const { return m_model->record(); }
    // The person's name once loaded, else "Competitor".
    QString title() const;
    QString trackedLine() const;
    ElidedText *errorText() const { return m_errorText; }
    TextActionButton *retryButton() const { return m_retry; }
    QList<KitButton *> accountRows() const { return m_accountRows; }
    QList<KitButton *> filterChips() const { return m_chips; }
    QList<KitButton *> activityRows() const { return m_activityRows; }
    QString windowText() const;
    // The empty activity's text; empty while items show.
    QString emptyText() const;
    const QString &selectedPlatform() const { return m_selected; }
    // What the assistant is told: none until a detail is loaded.
    std::optional<QJsonObject> serialize() const;

    // The time the activity's ages are counted from.
    void setClockForTesting(Clock clock);

private:
    void onRecordChanged();
    void syncView();
    void buildContent();
    void buildActivity();
    void select(const QString &platform);
    void openLink(const QString &address);

    CoreServices &m_services;
    QString m_id;
    RecordModel<CompetitorDetail> *m_model = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
    Clock m_clock;
    QString m_selected = QStringLiteral("ALL");

    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    ElidedText *m_errorText = nullptr;
    TextActionButton *m_retry = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentColumn = nullptr;
    ElidedText *m_trackedLine = nullptr;
    ElidedText *m_window = nullptr;
    QWidget *m_chipsHolder = nullptr;
    QWidget *m_activityHolder = nullptr;
    ElidedText *m_empty = nullptr;
    QList<KitButton *> m_accountRows;
    QList<KitButton *> m_chips;
    QList<KitButton *> m_activityRows;
};

} // namespace solmek
