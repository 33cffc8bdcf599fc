#pragma once

#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

namespace solmek {

class CoreServices;
class GlyphButton;
class ListPageFrame;

// The trackers of one type, titled "<Type> Tracker": pages of 20 from the tracking service,
// a news card or a social profile card each, "Remove" after a confirmation, and the title bar's
// "Add <type>" opening the form, whose true answer reloads the list from page 1. Facebook and
// Instagram cards open the tracked page's posts.
class TrackerListPage : public AppScaffold {
    Q_OBJECT
public:
    TrackerListPage(CoreServices &services, const QString &type, QWidget *parent = nullptr);
    // On the process's services (the routes and openers that do not hand them down).
    explicit TrackerListPage(const QString &type, QWidget *parent = nullptr);
    ~TrackerListPage() override;

    // The type with its first letter upper-cased, then " Tracker".
    static QString titleFor(const QString &type);

    const QString &type() const { return m_type; }
    const ListModel<QJsonObject> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    // The title bar's "Add <type>" as last built; null until the bar is built.
    GlyphButton *addButton() const;
    // The cards built so far, in order (NewsCard or SocialProfileCard).
    QList<QWidget *> cards() const;
    // Shows `items` as if the first page had brought them (pictures and benchmarks).
    void showItemsForTesting(const QList<QJsonObject> &items, bool hasMore = false);

private:
    ListModel<QJsonObject>::Fetch trackedFetch();
    ListPageFrame *buildFrame();
    QWidget *buildRow(int index);
    QWidget *buildCardContent(const QJsonObject &item);
    QWidget *buildEmptyState();
    void syncChrome();
    void onCardTap(const QJsonObject &item);
    QCoro::Task<void> openAddForm();
    QCoro::Task<void> handleDelete(QJsonObject item);

    CoreServices &m_services;
    QString m_type;
    ListModel<QJsonObject> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    QPointer<GlyphButton> m_add;
};

} // namespace solmek
