#pragma once

#include "kit/list_page_frame.h"
#include "models/digest.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace solmek {

class DigestCard;
class PollClock;

// The history of briefs, newest first as the backend sends them, grouped under their day
// ("Today", "Yesterday", "Mar 7") and read 20 at a time as the list nears its end.
class DigestsListPage : public AppScaffold {
    Q_OBJECT
public:
    explicit DigestsListPage(QWidget *parent = nullptr);
    // Today from `clock`, which outlives the page.
    explicit DigestsListPage(PollClock &clock, QWidget *parent = nullptr);
    ~DigestsListPage() override;

    const ListModel<Digest> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    // The day labels in the order shown.
    QStringList groupLabels() const;
    // The cards built so far, in the order shown.
    QList<DigestCard *> cards() const;
    // Page 1 again, the placeholders meanwhile (a pull, F5).
    void refreshDigests();

private:
    ListPageFrame *buildFrame();
    QWidget *buildRow(int shownIndex);
    // Orders the loaded briefs by the first showing of their day; true when the rows shown
    // before `keptRows` stay where they were.
    bool regroup(int keptRows);
    void openDigest(const QString &id);

    PollClock &m_clock;
    ListModel<Digest> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    // Shown row -> loaded brief, and the day label of each shown row.
    QList<int> m_order;
    QStringList m_labels;
    bool m_reorderedByPage = false;
};

} // namespace solmek
