#pragma once

#include "services/http/error_translator.h"
#include "view_models/record_feed.h"
#include "view_models/record_model_base.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace solmek {

// One record by id, as a detail page or a form shows it through RecordPageFrame: loading,
// loaded, not found or failed, fed by a fetch its service provides. The fetch gets the model
// as the owner of its request (for DioRequestOptions::ownedBy), so leaving the page cancels it;
// it answers nullopt for a record that does not exist and throws for a failure.
template <typename T>
class RecordModel : public RecordModelBase {
public:
    using Fetch = std::function<QCoro::Task<std::optional<T>>(QString id, QObject *owner)>;
    using Key = std::function<QString(const T &record)>;

    RecordModel(Fetch fetch, Key key, QObject *parent = nullptr)
        : RecordModelBase(parent), m_fetch(std::move(fetch)), m_key(std::move(key))
    {
    }

    // A model of records keyed by their `id`, read by `get(owner, id)` (a task of the record or of
    // an optional one) and following `feed`.
    template <typename Get>
    static RecordModel *following(Get get, RecordFeed<T> &feed, QObject *parent)
    {
        auto *model = new RecordModel(
            [get = std::move(get)](QString recordId, QObject *owner) -> QCoro::Task<std::optional<T>> {
                auto request = get(owner, std::move(recordId));
                std::optional<T> record = co_await std::move(request);
                co_return record;
            },
            [](const T &record) { return record.id; }, parent);
        model->follow(feed);
        return model;
    }

    bool hasRecord() const override { return m_record.has_value(); }
    const std::optional<T> &record() const { return m_record; }

    // Takes what a write answered for this model's record, without a re-read, and drops the
    // answer of a load that runs (it was asked before the write). A record of another id is
    // ignored. Whether it applied.
    bool apply(const T &record)
    {
        if (id().isEmpty() || m_key(record) != id())
            return false;
        supersede();
        m_record = record;
        Q_EMIT recordChanged();
        settle(State::loaded);
        return true;
    }

    // Applies each record `feed` publishes with this model's id; a removal of the id leaves
    // the model `notFound`. Ends with the model or the feed.
    void follow(RecordFeed<T> &feed)
    {
        feed.onUpserted(this, [this](const T &record) { apply(record); });
        feed.onRemoved(this, [this](const QString &removedId) {
            if (!removedId.isEmpty() && removedId == id())
                markRemoved();
        });
    }

protected:
    QCoro::Task<void> fetch(QString recordId, quint64 generation) override
    {
        QPointer<RecordModelBase> guard(this);
        // Copied so that nothing of the model is touched across the await.
        Fetch call = m_fetch;
        std::optional<T> answer;
        bool answered = false;
        QString failure;
        try {
            auto request = call(std::move(recordId), this);
            std::optional<T> got = co_await std::move(request);
            answer = std::move(got);
            answered = true;
        } catch (const std::exception &e) {
            failure = failureTextForView(e);
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        // Gone, or superseded by a newer load or a write: the answer belongs to nobody.
        if (!guard || !isCurrent(generation))
            co_return;
        if (!answered) {
            settle(State::error, failure);
            co_return;
        }
        const bool had = m_record.has_value();
        m_record = std::move(answer);
        if (had || m_record)
            Q_EMIT recordChanged();
        settle(m_record ? State::loaded : State::notFound);
    }

    void clearRecord() override { m_record.reset(); }

private:
    void markRemoved()
    {
        supersede();
        if (m_record) {
            m_record.reset();
            Q_EMIT recordChanged();
        }
        settle(State::notFound);
    }

    Fetch m_fetch;
    Key m_key;
    std::optional<T> m_record;
};

} // namespace solmek
