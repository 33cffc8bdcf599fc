#pragma once

#include "models/post_insights.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class ElidedText;
class GlyphButton;

// What a post list hands the insights sheet of one post.
struct PostInsightsInput {
    QString platform;                      // any case
    std::optional<QString> platformUserId; // the connected account's id; none for tracked pages
    QString postId;
    std::optional<QString> postText;
    std::optional<QString> contentType; // the Facebook post's type
    std::optional<QJsonObject> metrics; // the public metrics that came with the post
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    qint64 shareCount = 0;
};

// The insights of one post: "Post Insights", the post's text, its engagement counts and then
// the public metrics it came with, or the network's own figures for a connected account
// (fetched once, at the start, by the sheet as the request's owner), or the counts alone.
class PostInsightsSheet : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, metrics, noData, countsOnly };

    explicit PostInsightsSheet(PostInsightsInput input, QWidget *parent = nullptr);

    // Presents a new sheet for the post over `context`'s window and returns at once: a panel
    // at the right edge on an expanded window, else a bottom sheet.
    static void show(QWidget *context, PostInsightsInput input);
    using QWidget::show;

    const PostInsightsInput &input() const { return m_input; }
    PostInsightsSource source() const { return m_source; }
    Shown shown() const;
    // The figures of the insights, parsed when they changed.
    const PostInsightMetrics &metrics() const { return m_metrics; }
    // "Public Metrics", "Performance", or empty while nothing is shown under the counts.
    QString metricsTitle() const;
    std::optional<QString> errorText() const { return m_error; }

    GlyphButton *closeButton() const { return m_close; }
    QList<QWidget *> engagementTiles() const { return m_engagementTiles; }
    QList<QWidget *> insightTiles() const { return m_insightTiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();
    // What shows under the counts changed.
    void contentChanged();

private:
    QCoro::Task<void> fetch();
    void setInsights(QJsonObject insights);
    void rebuildState();
    QWidget *sectionTitle(const QString &text, QWidget *parent) const;

    PostInsightsInput m_input;
    PostInsightsSource m_source = PostInsightsSource::none;
    bool m_loading = true;
    std::optional<QString> m_error;
    QJsonObject m_insights;
    PostInsightMetrics m_metrics;

    GlyphButton *m_close = nullptr;
    QVBoxLayout *m_stateBox = nullptr;
    QWidget *m_state = nullptr;
    QList<QWidget *> m_engagementTiles;
    QList<QWidget *> m_insightTiles;
};

} // namespace solmek
