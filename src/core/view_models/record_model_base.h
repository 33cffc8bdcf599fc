#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// The signals and the load state of a RecordModel<T>; the record lives in the typed model.
// Each load starts a new generation, and so does a record taken from a write: an answer to an
// older load is dropped, so the model always shows the latest of what it asked and was told.
class RecordModelBase : public QObject {
    Q_OBJECT
public:
    enum class State { loading, loaded, notFound, error };
    Q_ENUM(State)

    ~RecordModelBase() override;

    State state() const { return m_state; }
    // The id of the record asked for; empty before the first load.
    const QString &id() const { return m_id; }
    // The failure text of the last load while the state is `error`.
    const QString &failure() const { return m_failure; }
    virtual bool hasRecord() const = 0;

    // Asks for the record `id`; a load that runs is superseded. Another id forgets the record
    // held and shows `loading`; the same id keeps it in view (and its state) until the answer.
    void load(const QString &id);
    // Asks again for the same id, as load(id()) does; nothing before the first load.
    void reload();
    // The page shows a failed load in its own words: the client adds no generic toast to the
    // model's requests.
    void leaveFailuresToView();

Q_SIGNALS:
    void stateChanged(solmek::RecordModelBase::State state);
    // The record held was replaced (an answer, an applied write) or dropped.
    void recordChanged();
    // Once after each change of the state or the record (after the signals above).
    void changed();

protected:
    explicit RecordModelBase(QObject *parent);

    // Starts the request for `id`; the typed model awaits its fetch, stores the answer and
    // settles, when `generation` is still current.
    virtual QCoro::Task<void> fetch(QString id, quint64 generation) = 0;
    virtual void clearRecord() = 0;
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    // What the model holds is newer than any load in flight: their answers will be dropped.
    void supersede() { ++m_generation; }
    // The typed model stored what it learnt: the state it leads to, with the failure's text for
    // `error`.
    void settle(State state, const QString &failure = QString());

private:
    void setState(State state);

    State m_state = State::loading;
    quint64 m_generation = 0;
    QString m_id;
    QString m_failure;
};

} // namespace solmek
