/*
 * Keeps the rows in a deque and their display order in a separate list of pointers, which merge()
 * extends and clear() empties. Both change the order before they signal.
 */
#include "view_models/messaging_inbox_list.h"

#include "models/chat_record_json.h"

#include <QDateTime>

#include <algorithm>

namespace solmek {

MessagingInboxList::MessagingInboxList(QObject *parent) : QObject(parent) {}

QList<SocialConversation> MessagingInboxList::conversations() const
{
    QList<SocialConversation> out;
    out.reserve(m_order.size());
    for (const Row *row : m_order)
        out.append(row->conversation);
    return out;
}

qint64 MessagingInboxList::lastActivityOf(const SocialConversation &conversation)
{
    if (conversation.updatedTime) {
        if (const std::optional<QDateTime> at = chat_json::parseIsoDateTime(*conversation.updatedTime))
            return at->toMSecsSinceEpoch();
    }
    // One shared value, so undated threads tie with each other and keep their order of arrival.
    static const qint64 undated = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    return undated;
}

QString MessagingInboxList::accountKeyOf(const SocialConversation &conversation)
{
    if (conversation.platform.toUpper() == QLatin1String("WHATSAPP"))
        return QStringLiteral("whatsapp:user");
    return conversation.platform.toLower() + QLatin1Char(':') +
           conversation.sourceIgAccountId.value_or(conversation.pageId);
}

void MessagingInboxList::merge(const QList<SocialConversation> &answer)
{
    if (answer.isEmpty())
        return;
    QList<const Row *> incoming;
    incoming.reserve(answer.size());
    for (const SocialConversation &c : answer) {
        // push_back on a deque leaves references to its elements valid, so pointers taken earlier
        // still hold.
        m_storage.push_back({c, lastActivityOf(c), accountKeyOf(c)});
        incoming.append(&m_storage.back());
    }
    std::stable_sort(incoming.begin(), incoming.end(),
                     [](const Row *a, const Row *b) { return a->lastActivityMs > b->lastActivityMs; });
    // Where each new row goes in the list as it stands: one walk over both.
    QList<int> places;
    places.reserve(incoming.size());
    int at = 0;
    for (const Row *row : std::as_const(incoming)) {
        // With >= a new row goes after rows of equal time. Rows at 9 and 5 with 7, 7 and 3
        // arriving give places 1, 1 and 2.
        while (at < m_order.size() && m_order.at(at)->lastActivityMs >= row->lastActivityMs)
            ++at;
        places.append(at);
    }
    // Runs from the back, so the places of the runs before stay true.
    qsizetype end = incoming.size();
    // In that example 3 goes in at 2 first, then both 7s at 1, giving 9, 7, 7, 5, 3.
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && places.at(begin - 1) == places.at(end - 1))
            --begin;
        const int place = places.at(end - 1);
        // Opens the whole gap at once with null pointers; the copy must fill it before the signal
        // lets a slot read the rows.
        m_order.insert(place, end - begin, nullptr);
        std::copy(incoming.cbegin() + begin, incoming.cbegin() + end, m_order.begin() + place);
        Q_EMIT rowsInserted(place, int(end - begin));
        end = begin;
    }
}

void MessagingInboxList::clear()
{
    const int count = size();
    // The pointers go before the rows they point to.
    m_order.clear();
    m_storage.clear();
    if (count > 0)
        Q_EMIT rowsRemoved(0, count);
}

} // namespace solmek
