#pragma once

#include "models/social_update.h"
#include "services/records/content_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElidedText;
class SingleEntityScreenContext;

// One item of the feed opened by its platform id (a deep link): "Loading…" over the skeleton,
// then the item's detail page, or "Post unavailable" with why. The item is published for the
// assistant once it is there.
class UpdateDetailByIdPage : public QWidget {
    Q_OBJECT
public:
    UpdateDetailByIdPage(CoreServices &services, const QString &postId, const QString &platform,
                         QWidget *parent = nullptr);
    ~UpdateDetailByIdPage() override;

    const QString &postId() const { return m_postId; }
    const QString &platform() const { return m_platform; }
    // What the route built the page from.
    QVariantMap arguments() const
    {
        return {{QStringLiteral("postId"), m_postId}, {QStringLiteral("platform"), m_platform}};
    }
    bool isLoading() const { return m_loading; }
    const std::optional<SocialUpdate> &item() const { return m_item; }
    const QString &error() const { return m_error; }
    // The page shown: the loading, item or unavailable page.
    AppScaffold *shownPage() const { return m_shown; }
    ElidedText *unavailableText() const { return m_unavailable; }
    SingleEntityScreenContext *screenContext() const { return m_context; }

    // What the assistant is told: id, title, platform (the content type's text), publishedAt, url
    // and relevanceScore.
    static QJsonObject serialize(const SocialUpdate &update);

private:
    QCoro::Task<void> load();
    void show(AppScaffold *page);
    void showResult();

    CoreServices &m_services;
    QString m_postId;
    QString m_platform;
    SocialUpdateRepository m_repository;
    bool m_loading = true;
    std::optional<SocialUpdate> m_item;
    QString m_error;
    QVBoxLayout *m_column = nullptr;
    QPointer<AppScaffold> m_shown;
    ElidedText *m_unavailable = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
};

} // namespace solmek
