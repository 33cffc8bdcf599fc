#pragma once

#include "services/logging/console_log_service.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

namespace solmek {

class FrameCoalescer;

// The console panel's rows: the stored lines that pass the panel's filter, oldest first. A new
// line is tested alone and its row added with the others of the same frame; only a change of
// the filter reads the whole store again. Lines trimmed from the store leave from the top.
class ConsoleLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LevelRole = Qt::UserRole + 1, TimeRole, MessageRole };

    explicit ConsoleLogModel(ConsoleLogService &log, QObject *parent = nullptr);

    // None shows every level.
    void setMinimumLevel(std::optional<LogLevel> level);
    std::optional<LogLevel> minimumLevel() const { return m_minimum; }
    void setFilterText(const QString &text);
    QString filterText() const { return m_text; }
    bool accepts(const ConsoleLogEntry &entry) const;

    // Reads the store again through the filter.
    void refilter();
    // Adds the rows of the lines that came since the last frame now.
    void flush();

    const ConsoleLogEntry &entryAt(int row) const { return m_rows.at(row).entry; }
    // The rows as they are copied, joined by "\n".
    QString copyText() const;
    QString copyText(const QList<int> &rows) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Rows were added after the last frame's lines came.
    void rowsAppended();

private:
    struct Row {
        ConsoleLogEntry entry;
        quint64 sequence = 0;
    };
    void onEntry(const ConsoleLogEntry &entry, quint64 sequence);

    ConsoleLogService &m_log;
    std::optional<LogLevel> m_minimum;
    QString m_text;
    QList<Row> m_rows;
    QList<Row> m_incoming;
    quint64 m_nextSequence = 0; // lines below it are in the rows or were filtered out
    FrameCoalescer *m_frame = nullptr;
};

} // namespace solmek
