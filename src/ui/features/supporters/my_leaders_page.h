#pragma once

#include "kit/list_page_frame.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>

namespace solmek {

class CoreServices;
class ElidedText;
class LeaderCard;
class PollClock;
class PrimaryButton;

// The leaders the user supports, one card each in server order, centred; "Edit" opens the
// support's edit page, and the list is read again when it reports a change.
class MyLeadersPage : public AppScaffold {
    Q_OBJECT
public:
    // `clock` (the system's when null) must outlive the page.
    explicit MyLeadersPage(CoreServices &services, const PollClock *clock = nullptr, QWidget *parent = nullptr);
    ~MyLeadersPage() override;

    const ListModel<QJsonObject> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    QList<LeaderCard *> cards() const;
    PrimaryButton *scanButton() const { return m_scan; }

private:
    QWidget *buildRow(int index);
    QWidget *buildEmptyView();
    QWidget *buildErrorView(std::function<void()> retry);
    QWidget *buildSkeleton();
    QCoro::Task<void> editSupport(QJsonObject entry);

    CoreServices &m_services;
    const PollClock &m_clock;
    ListModel<QJsonObject> *m_model = nullptr;
    QWidget *m_body = nullptr;
    ListPageFrame *m_frame = nullptr;
    PrimaryButton *m_scan = nullptr;
};

} // namespace solmek
