#pragma once

#include "kit/list_page_frame.h"
#include "models/digest.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QDate>
#include <QHash>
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
    // The last first page failed: the empty view then takes a pull as well as F5.
    bool firstPageFailed() const { return m_firstPageFailed; }

private:
    ListPageFrame *buildFrame();
    QWidget *buildRow(int shownIndex);
    // Orders the loaded briefs by the first showing of their day. From `first` on only the
    // briefs added are placed; true when every one of them went to the end of the list.
    bool regroup(int first);
    void openDigest(const QString &id);

    PollClock &m_clock;
    ListModel<Digest> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    // Shown row -> loaded brief, and the day label of each shown row.
    QList<int> m_order;
    QStringList m_labels;
    // The days in their first order, each with its briefs (loaded indices), and the day the
    // labels were worked out on.
    QStringList m_days;
    QHash<QString, int> m_dayIndex;
    QList<QList<int>> m_dayMembers;
    QDate m_labelledOn;
    bool m_reorderedByPage = false;
    bool m_firstPageFailed = false;
};

} // namespace solmek
