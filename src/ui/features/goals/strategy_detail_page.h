#pragma once

#include "models/strategy.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace solmek {

class ElidedText;
class PrimaryButton;
class SingleEntityScreenContext;
class StrategyProposalCard;
class StrategyScopeDetails;
struct StrategiesStyle;

// One strategy: its status, its play, what it tracks and when it checks in, how it has been
// tracking and what it replaced; a member who may manage strategies starts, pauses, resumes,
// stops, marks reached or deletes it, one change at a time, and can start it over in the chat.
class StrategyDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class KebabAction { pause, resume, markAchieved, abandon, remove };
    Q_ENUM(KebabAction)
    enum class Shown { skeleton, error, missing, content };
    Q_ENUM(Shown)

    StrategyDetailPage(const QString &id, QWidget *parent = nullptr);
    ~StrategyDetailPage() override;

    const QString &id() const { return m_id; }

    // ---- state, as shown ----
    const std::optional<Strategy> &strategy() const { return m_strategy; }
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &errorText() const { return m_error; }
    Shown shown() const;
    QString title() const { return m_shownTitle; }
    QWidget *contentView() const { return m_content; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *missingView() const { return m_missingView; }
    // Null while not shown.
    StrategyProposalCard *proposalCard() const { return m_proposal; }
    StrategyScopeDetails *scopeDetails() const { return m_scope; }
    PrimaryButton *controlButton() const { return m_control; }
    // The texts of the "How it's tracking" card, in order.
    QStringList historyLines() const { return m_historyLines; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }
    bool canManage() const;
    // Shows the error card with `text` (for pictures: the service turns failures into none).
    void showLoadErrorForTesting(const QString &text);

    // The menu's actions for a status, in order.
    static QList<KebabAction> kebabActions(StrategyStatus status);
    static QString kebabLabel(KebabAction action);
    // "Just now", "5m ago", "3h ago", "2d ago", else the day as "5/3/2025".
    static QString formatAge(const QDateTime &time, const QDateTime &now);
    // What the assistant is told of the strategy shown.
    static QJsonObject serialize(const Strategy &strategy);

private:
    // The stack's views before the content, in stack order.
    void buildSkeleton(const StrategiesStyle &style);
    void buildErrorView(const StrategiesStyle &style);
    void buildMissingView(const StrategiesStyle &style);
    struct Transition {
        std::function<QCoro::Task<std::optional<Strategy>>(QString)> call;
        QString failure;
        QString success;
    };

    void load();
    QCoro::Task<void> fetch(quint64 generation);
    void show();
    void updateChrome();
    void rebuildContent();
    QWidget *buildFull(const Strategy &strategy);
    QWidget *buildHeader(const Strategy &strategy);
    QWidget *buildHistory(const Strategy &strategy);
    void syncControl();
    void openKebab();
    void runAction(KebabAction action);
    void open(const QString &location);
    void restrategize();

    QCoro::Task<void> activate();
    // The proposal card's accept, which outlives nothing of the page.
    static QCoro::Task<void> activateOn(QPointer<StrategyDetailPage> page);
    QCoro::Task<void> runTransition(Transition transition);
    QCoro::Task<void> confirmThenRun(QString title, QString body, QString confirm, Transition transition);
    QCoro::Task<void> remove();

    QString m_id;
    std::optional<Strategy> m_strategy;
    bool m_loading = true;
    bool m_busy = false;
    bool m_restrategizing = false;
    std::optional<QString> m_error;
    // Each load counts up: an answer of an earlier one is dropped.
    quint64 m_generation = 0;
    QString m_shownTitle;
    bool m_kebabShown = false;
    QStringList m_historyLines;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_errorView = nullptr;
    ElidedText *m_errorText = nullptr;
    QWidget *m_missingView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    StrategyProposalCard *m_proposal = nullptr;
    StrategyScopeDetails *m_scope = nullptr;
    PrimaryButton *m_control = nullptr;
    // Built by whichever bar shows the page's actions, which owns it.
    QPointer<QWidget> m_kebab;
    SingleEntityScreenContext *m_screenContext = nullptr;
};

} // namespace solmek
