/*
 * Mirrors a log store into list rows by sequence number. Changing the filter rebuilds the rows
 * from the store, while a new entry goes through onEntry() into a waiting list that flush() moves
 * into the rows once per frame. m_nextSequence marks how far the store has been read, so no entry
 * is added twice. Rows and waiting entries both stay in rising sequence order, which flush()
 * relies on.
 */
#include "shell/console_log_model.h"

#include "kit/frame_coalescer.h"

namespace solmek {

ConsoleLogModel::ConsoleLogModel(ConsoleLogService &log, QObject *parent)
    : QAbstractListModel(parent),
      m_log(log),
      m_frame(new FrameCoalescer(
          this, [this] { flush(); }, FrameCoalescer::nextFrameMs))
{
    connect(&m_log, &ConsoleLogService::entryRecorded, this, &ConsoleLogModel::onEntry);
    refilter();
}

void ConsoleLogModel::setMinimumLevel(std::optional<LogLevel> level)
{
    m_minimum = level;
    refilter();
}

void ConsoleLogModel::setFilterText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    refilter();
}

bool ConsoleLogModel::accepts(const ConsoleLogEntry &entry) const
{
    // Levels are compared by their enum values, so the order of LogLevel decides what counts as
    // lower.
    if (m_minimum && int(entry.level) < int(*m_minimum))
        return false;
    return m_text.isEmpty() || entry.message.contains(m_text, Qt::CaseInsensitive);
}

void ConsoleLogModel::refilter()
{
    // Waiting entries are in the store as well and were tested against the former filter, so they
    // are dropped and read afresh.
    m_frame->cancel();
    m_incoming.clear();
    quint64 first = 0;
    const QList<ConsoleLogEntry> stored = m_log.entries(&first);
    beginResetModel();
    m_rows.clear();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (accepts(stored.at(i)))
            m_rows.append({stored.at(i), first + quint64(i)});
    }
    endResetModel();
    m_nextSequence = first + quint64(stored.size());
}

void ConsoleLogModel::onEntry(const ConsoleLogEntry &entry, quint64 sequence)
{
    if (sequence < m_nextSequence)
        return; // read already by the last refilter
    // Moved on before the filter is tested, so rejected entries count as read too.
    m_nextSequence = sequence + 1;
    if (!accepts(entry))
        return;
    m_incoming.append({entry, sequence});
    m_frame->schedule();
}

void ConsoleLogModel::flush()
{
    // A direct call does the work of the pending frame, which is then not needed.
    m_frame->cancel();
    // What the store trimmed (or a clear elsewhere removed) leaves the top, and never arrives.
    const quint64 first = m_log.firstSequence();
    qsizetype gone = 0;
    // As sequences rise, counting from the top is enough. With rows 10, 12 and 15 and first at 13,
    // two rows go.
    while (gone < m_rows.size() && m_rows.at(gone).sequence < first)
        ++gone;
    if (gone > 0) {
        beginRemoveRows(QModelIndex(), 0, int(gone) - 1);
        m_rows.remove(0, gone);
        endRemoveRows();
    }
    qsizetype skip = 0;
    while (skip < m_incoming.size() && m_incoming.at(skip).sequence < first)
        ++skip;
    const qsizetype adding = m_incoming.size() - skip;
    if (adding > 0) {
        const int at = int(m_rows.size());
        // The last row is inclusive: adding 3 to 5 rows announces 5 to 7. Views need this call
        // before the list changes.
        beginInsertRows(QModelIndex(), at, at + int(adding) - 1);
        m_rows.append(m_incoming.constBegin() + skip, m_incoming.constEnd());
        endInsertRows();
    }
    m_incoming.clear();
    // Emitted last, when the rows are complete and the waiting list is empty. Removals alone do
    // not emit it.
    if (adding > 0)
        Q_EMIT rowsAppended();
}

QString ConsoleLogModel::copyText() const
{
    QString out;
    // A rough length per row that only spares reallocations; longer lines still fit.
    out.reserve(m_rows.size() * 96);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += m_rows.at(i).entry.copyLine();
    }
    return out;
}

QString ConsoleLogModel::copyText(const QList<int> &rows) const
{
    QStringList lines;
    lines.reserve(rows.size());
    // Lines come out in the order given, and a row listed twice is copied twice. Rows out of
    // range, such as those trimmed since they were selected, are skipped.
    for (int row : rows) {
        if (row >= 0 && row < m_rows.size())
            lines.append(m_rows.at(row).entry.copyLine());
    }
    return lines.join(QLatin1Char('\n'));
}

// A flat list: a valid parent is a row, and rows have no children.
int ConsoleLogModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ConsoleLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ConsoleLogEntry &entry = m_rows.at(index.row()).entry;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return entry.copyLine();
    case LevelRole: return int(entry.level);
    case TimeRole: return entry.timeText();
    case MessageRole: return entry.message;
    default: return {};
    }
}

} // namespace solmek
