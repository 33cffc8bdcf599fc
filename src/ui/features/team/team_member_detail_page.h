#pragma once

#include "kit/wheel_pull.h"

#include "models/ordered_json.h"
#include "services/records/team_service.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QScrollArea;

namespace solmek {

class CoreServices;
class PrimaryButton;
class RecordPageFrame;
class SingleEntityScreenContext;

// "/team/member/:userId": one member read-only: profile, introduction, permissions by area and
// the member's tasks by status. "Edit" shows only to whoever may manage the team, and the
// details load again when the edit page closes. The latest load wins.
class TeamMemberDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content, error };
    using PermissionEntry = QPair<QString, bool>;

    TeamMemberDetailPage(CoreServices &services, const QString &userId, QWidget *parent = nullptr);
    ~TeamMemberDetailPage() override;

    const QString &userId() const { return m_userId; }
    std::optional<QJsonObject> details() const;
    RecordModel<TeamMemberDetails> &record() const { return *m_record; }
    Shown shown() const;
    // The text of the error view ("Member not found").
    std::optional<QString> error() const;
    QString title() const;
    bool offersEdit() const;
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }
    PrimaryButton *retryButton() const;
    QWidget *contentView() const { return m_content; }
    int permissionColumns() const { return m_permissionColumns; }

    // What the assistant is told: "id" first, then the details' name, role, status and e-mail
    // that are present and not null.
    OrderedJson serialize(const QJsonObject &details) const;
    // The counted (boolean) permissions by area, areas in the order they first occur: the
    // reply's order as `order` gives it, keys it lacks after them.
    static QList<QPair<QString, QList<PermissionEntry>>> groupPermissions(const QJsonValue &permissions,
                                                                          const QStringList &order);
    static QString permissionArea(const QString &key);

    void reload();

Q_SIGNALS:
    // A load ended (its answer shown or dropped for a later one).
    void loadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildScroll();
    void rebuildContent();
    void updateChrome();
    void openEdit();
    QWidget *buildHeader(const QJsonObject &details);
    QWidget *buildPermissions(const QJsonObject &details);
    QWidget *buildTaskSummary(const QJsonObject &details);

    QString m_userId;
    RecordModel<TeamMemberDetails> *m_record = nullptr;
    RecordPageFrame *m_frame = nullptr;
    int m_permissionColumns = 2;
    bool m_editOpen = false;
    WheelPull m_pull;
    QString m_ownLocation;
    QMetaObject::Connection m_routerWatch;
    SingleEntityScreenContext *m_screenContext = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace solmek
