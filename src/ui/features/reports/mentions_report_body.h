#pragma once

#include "view_models/mentions_report_view_model.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class ElegantCard;

// A mentions report as read: a header card with the count, the date, the assistant's counters
// and the platforms; the assistant's summary (or that it is being prepared); and the mentions,
// as rich tiles when every row has an author or content but no title, else as a striped list.
// A tap opens a mention's source in the browser, or the conversation it belongs to. Rows are
// built a batch at a time as the reader scrolls towards them.
class MentionsReportBody : public QWidget {
    Q_OBJECT
public:
    // What stands in for the rows when there are none.
    using EmptyBuilder = std::function<QWidget *()>;

    MentionsReportBody(MentionsReportViewModel model, EmptyBuilder emptyRows, QWidget *parent = nullptr);
    ~MentionsReportBody() override;

    const MentionsReportViewModel &model() const { return m_model; }
    bool showsRichRows() const { return m_rich; }
    // The rows built so far, in the order shown.
    const QList<ElegantCard *> &rowWidgets() const { return m_rows; }
    // The row shown at `position` (see rowWidgets).
    const MentionRowItem &rowAt(int position) const { return m_model.mentions.at(m_order.at(position)); }
    // Builds the rows up to `count` at once.
    void buildRowsUpTo(int count);

    // The layout's own hint: in a resizable scroll area the body is measured at its height for width.
    QSize sizeHint() const override;

    // Platforms by count, highest first (ties by name).
    static QList<std::pair<QString, int>> platformsByCount(const QMap<QString, int> &byPlatform);
    // Every row rich (and at least one row).
    static bool allRich(const QList<MentionRowItem> &rows);
    // negative 0, positive 1, neutral 2, anything else 3.
    static int sentimentRank(const std::optional<QString> &sentiment);
    // The rows' indices in the order the rich list shows them.
    static QList<int> richOrder(const QList<MentionRowItem> &rows);
    // "quoted · news · 7/10".
    static QString metaText(const MentionRowItem &row);
    // The title, or "Untitled mention" when it is blank.
    static QString simpleTitle(const MentionRowItem &row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *headerCard();
    QWidget *countersStrip(const MentionsCounters &counters, QWidget *parent);
    QWidget *synthesisSection();
    QWidget *mentionsSection();
    ElegantCard *richTile(const MentionRowItem &row);
    ElegantCard *simpleRow(const MentionRowItem &row, bool striped);
    void watchScroll();
    void queueGrow();
    void growIfNeeded();

    MentionsReportViewModel m_model;
    EmptyBuilder m_emptyRows;
    bool m_rich = false;
    QList<int> m_order;
    QList<ElegantCard *> m_rows;
    QVBoxLayout *m_rowLayout = nullptr;
    QPointer<QScrollArea> m_area;
    bool m_growQueued = false;
};

// Opens a mention's or a dossier's address in the system's browser: http and https only, and
// only when the host says it can. False when nothing was opened.
bool openMentionLink(const QString &url);

} // namespace solmek
