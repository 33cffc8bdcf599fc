#pragma once

#include "models/contact.h"
#include "services/records/contact_list_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

class QScrollArea;
class QStackedLayout;

namespace solmek {

class ElegantSurfaceLabel;
class PollClock;
class PrimaryButton;
class SingleEntityScreenContext;

// "/contacts/:id": one contact as a column of cards, with its special days counted down, and
// the actions to edit it, add it to lists, take it out of one and delete it. Every load shows
// the skeleton first; a failed reload keeps the contact held before for the actions and the
// assistant. One of Delete, Remove and Add runs at a time: presses meanwhile do nothing.
class ContactDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content, error };

    explicit ContactDetailPage(const QString &id, QWidget *parent = nullptr);
    // `clock` tells the day the countdowns start from.
    ContactDetailPage(const QString &id, PollClock &clock, QWidget *parent = nullptr);
    ~ContactDetailPage() override;

    const QString &id() const { return m_id; }
    const std::optional<Contact> &contact() const { return m_contact; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    Shown shown() const;
    bool isBusy() const { return m_busy; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }
    QWidget *contentView() const { return m_content; }
    PrimaryButton *retryButton() const { return m_retry; }

    // What the assistant is told of the contact: id, name and type, then the e-mail, phone and
    // organization that are not blank, then the tags when there are some.
    static QJsonObject serialize(const Contact &contact);

    void reload();

Q_SIGNALS:
    // A load ended (its answer shown or dropped for a later one).
    void loadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> openEdit();
    QCoro::Task<void> removeFromList(ContactListInfo list);
    QCoro::Task<void> addToLists();
    QCoro::Task<void> deleteContact();
    void start(QCoro::Task<void> (ContactDetailPage::*action)());
    void showState();
    void updateChrome();
    void rebuildContent();

    QString m_id;
    PollClock &m_clock;
    ContactListService m_listService;
    std::optional<Contact> m_contact;
    bool m_loading = true;
    std::optional<QString> m_error;
    quint64 m_loadTicket = 0;
    bool m_busy = false;
    bool m_editOpen = false;
    int m_pulled = 0;
    SingleEntityScreenContext *m_screenContext = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_errorView = nullptr;
    ElegantSurfaceLabel *m_errorText = nullptr;
    PrimaryButton *m_retry = nullptr;
};

} // namespace solmek
