#pragma once

#include "models/mentions_report_view_model.h"

#include <QWidget>

namespace solmek {

// A mentions report as read: the date and count, mentions per platform, the assistant's
// summary (or that it is being prepared) and one row per mention with its platform,
// sentiment and link.
class MentionsReportBody : public QWidget {
    Q_OBJECT
public:
    // `emptyText` stands in for the rows when there are none.
    MentionsReportBody(const MentionsReportViewModel &model, const QString &emptyText, QWidget *parent = nullptr);

    const MentionsReportViewModel &model() const { return m_model; }
    static QString countersText(const MentionsReportViewModel &model);

private:
    QWidget *mentionRow(const MentionRowItem &row);

    MentionsReportViewModel m_model;
};

// Opens an address in the system's browser; false when nothing could.
bool openMentionLink(const QString &url);

} // namespace solmek
