#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class KitButton;

// An assistant message that carries one piece of found content (a news article, a tweet, a
// LinkedIn story, a video): a header with the platform, source, score, date and the standing
// rules it matched; the source material; a short summary; and a collapsible "Why this matters".
// Links and pictures go through the UI host and the shared picture loader.
class ContentMessageCard : public QWidget {
    Q_OBJECT
public:
    enum class ScoreBand { high, medium, low };
    struct MandateRow {
        QString label;
        std::optional<QString> reasoning;
        bool operator==(const MandateRow &) const = default;
    };

    ContentMessageCard(QString content, QJsonObject metadata, QDateTime createdAt, QWidget *parent = nullptr);

    // New inputs keep both open states.
    void setInputs(QString content, QJsonObject metadata, QDateTime createdAt);

    bool rulesExpanded() const { return m_rulesExpanded; }
    bool reasonExpanded() const { return m_reasonExpanded; }
    void toggleRules();
    void toggleReason();
    // The chevrons; null when the card shows none.
    KitButton *rulesToggle() const { return m_rulesToggle; }
    KitButton *reasonToggle() const { return m_reasonToggle; }

    // Derived from the metadata, as the card reads it.
    static std::optional<QString> platform(const QJsonObject &metadata);
    static std::optional<QString> effectivePlatform(const QJsonObject &metadata);
    static QString platformIcon(const std::optional<QString> &platform);
    static std::optional<double> score(const QJsonObject &metadata);
    // "7.5 / 10", "8 / 10".
    static QString scoreText(double score);
    static ScoreBand scoreBand(double score);
    // "Mar 5, 2025, 3:07 PM" as the time carries it; empty when it does not parse.
    static QString dateText(const QJsonObject &metadata, const QDateTime &createdAt);
    static std::optional<QString> tweetText(const QJsonObject &metadata, const QString &content);
    static std::optional<QString> authorHandle(const QJsonObject &metadata);
    static QStringList imageUrls(const QJsonObject &metadata);
    static QList<MandateRow> mandateRows(const QJsonObject &metadata);
    static bool isStoryUpdate(const std::optional<QString> &effectivePlatform);

    // What a tap on the source, the headline or the video does: through the UI host; nothing
    // when the text is no address.
    static void launch(const QString &url);

Q_SIGNALS:
    // A chevron opened or closed a section.
    void expansionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildSourceMaterial(QWidget *parent);
    void section(QWidget *content, bool muted);
    QWidget *markdown(const QString &markdownText, QWidget *parent);

    QString m_content;
    QJsonObject m_metadata;
    QDateTime m_createdAt;
    bool m_rulesExpanded = false;
    bool m_reasonExpanded = false;
    // The chevron of a state the user just flipped turns into place.
    bool m_rulesTurning = false;
    bool m_reasonTurning = false;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_sections = nullptr;
    KitButton *m_rulesToggle = nullptr;
    KitButton *m_reasonToggle = nullptr;
};

} // namespace solmek
