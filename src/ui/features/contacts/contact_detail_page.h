#pragma once

#include "kit/wheel_pull.h"

#include "models/contact.h"
#include "models/ordered_json.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

class QScrollArea;

namespace solmek {

class CoreServices;
class PollClock;
class PrimaryButton;
class RecordPageFrame;
class SingleEntityScreenContext;

// "/contacts/:id": one contact as a column of cards, with its special days counted down, and
// the actions to edit it, add it to lists, take it out of one and delete it. The contact is a
// RecordModel following the contacts feed: an edit saved anywhere shows here without a re-read;
// a change of its lists (which answers no contact) reads it again, keeping it in view. One of
// Delete, Remove and Add runs at a time: presses meanwhile do nothing.
class ContactDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content, error };

    ContactDetailPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    // `clock` tells the day the countdowns start from.
    ContactDetailPage(CoreServices &services, const QString &id, PollClock &clock, QWidget *parent = nullptr);
    ~ContactDetailPage() override;

    const QString &id() const { return m_id; }
    const std::optional<Contact> &contact() const { return m_record->record(); }
    bool isLoading() const { return m_record->state() == RecordModelBase::State::loading; }
    Shown shown() const;
    bool isBusy() const { return m_busy; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }
    QWidget *contentView() const { return m_content; }
    PrimaryButton *retryButton() const;
    RecordModel<Contact> *recordModel() const { return m_record; }
    RecordPageFrame *frame() const { return m_frame; }

    // What the assistant is told of the contact: id, name and type, then the e-mail, phone and
    // organization that are not blank, then the tags when there are some.
    static OrderedJson serialize(const Contact &contact);

    // Reads the contact again, keeping it in view meanwhile.
    void reload();

Q_SIGNALS:
    // A load ended.
    void loadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildScroll();
    QCoro::Task<void> openEdit();
    QCoro::Task<void> removeFromList(ContactListInfo list);
    QCoro::Task<void> addToLists();
    QCoro::Task<void> deleteContact();
    void start(QCoro::Task<void> (ContactDetailPage::*action)());
    void updateChrome();
    void rebuildContent();

    CoreServices &m_services;
    QString m_id;
    PollClock &m_clock;
    RecordModel<Contact> *m_record = nullptr;
    bool m_busy = false;
    bool m_editOpen = false;
    WheelPull m_pull;
    SingleEntityScreenContext *m_screenContext = nullptr;
    RecordPageFrame *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace solmek
