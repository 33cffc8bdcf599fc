#pragma once

#include "models/memory_inventory.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace solmek {

class ElegantListControls;
class MemoryRow;
class PullToRefreshArea;
class VirtualRowViewport;

// What the assistant remembers about the user, in four sections: captures from chat to keep
// or discard, the rules it keeps (edited or forgotten in their sheet) and two kinds of briefs
// (read only). The search text goes out, trimmed, with the next load: a pull, "Try again",
// Enter in the field, or the return from a sheet that changed something.
class MemoryPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { placeholder, error, content };
    enum class RowKind { playbook, brief, pendingReview };
    // One line of the list.
    struct Entry {
        enum class Kind { header, item, empty, noMatch, end } kind = Kind::end;
        int section = 0;
        int index = 0;
    };

    explicit MemoryPage(QWidget *parent = nullptr);
    ~MemoryPage() override;

    Shown shown() const;
    bool isLoading() const { return m_loading; }
    const std::optional<MemoryInventory> &inventory() const { return m_inventory; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<Entry> &entries() const { return m_entries; }
    ElegantListControls *controls() const { return m_controls; }
    VirtualRowViewport *list() const { return m_list; }
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    // The item rows built so far, in order.
    QList<MemoryRow *> rows() const;
    QString searchText() const;

    // The titles of the four sections, in order, and their subtitles.
    static QString sectionTitle(int section);
    static QString sectionSubtitle(int section);

    // Loads again with the search text, trimmed.
    void reload();

private:
    QCoro::Task<void> load(std::optional<QString> search);
    void rebuildContent();
    void rebuildEntries();
    QWidget *buildEntry(int index);
    QWidget *buildPlaceholder();
    QWidget *buildError();
    const MemorySection &section(int section) const;
    QCoro::Task<void> openDetail(MemoryNote item, RowKind kind);

    std::optional<MemoryInventory> m_inventory;
    bool m_loading = true;
    std::optional<QString> m_error;
    // The search the shown inventory was loaded with.
    QString m_appliedSearch;
    // Only the latest load shows: an older one that answers later is dropped.
    int m_loadGeneration = 0;
    QList<Entry> m_entries;

    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    QWidget *m_content = nullptr;
    VirtualRowViewport *m_list = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
};

} // namespace solmek
