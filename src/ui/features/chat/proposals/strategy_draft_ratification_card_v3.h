#pragma once

#include "features/chat/proposals/strategy_draft_parts.h"
#include "models/strategy_draft_payload_v1.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

class PrimaryButton;
class TextActionButton;
class DraftBulletRow;

// A first-version strategy draft in the assistant's voice: what it will track, how often,
// what it will do and why, then "Tweak something" and "Lock it in". It only calls back.
class StrategyDraftRatificationCardV3 : public QWidget {
    Q_OBJECT
public:
    StrategyDraftRatificationCardV3(StrategyDraftPayloadV1 payload, bool submitting, std::function<void()> onLockIn,
                                    std::function<void()> onTweak, QWidget *parent = nullptr);

    void setSubmitting(bool submitting);
    PrimaryButton *lockInButton() const { return m_lockIn; }
    TextActionButton *tweakButton() const { return m_tweak; }
    QList<DraftBulletRow *> bullets() const { return m_bullets; }

    // (handle, platform key) in subject order, then "twitter", "linkedin", "youtube", "website".
    static QList<QPair<QString, QString>> allAccounts(const StrategyDraftPayloadV1 &payload);
    static QStringList allTopics(const StrategyDraftPayloadV1 &payload);
    static std::optional<QString> accountsReasoning(const StrategyDraftPayloadV1 &payload);
    static std::optional<QString> topicsReasoning(const StrategyDraftPayloadV1 &payload);
    static int minCadenceMinutes(const StrategyDraftPayloadV1 &payload);
    static QString cadenceWord(int minutes);
    static QString cadenceSentence(int minutes, bool accounts, bool topics);
    static QString summaryOf(const QString &text);
    static QStringList coerceList(const QJsonValue &value);
    static QString displayHandle(const QString &handle, const QString &platform);

private:
    void toggleBullet(int index);
    void addTrackingSection(QVBoxLayout *col, const StrategyDraftPayloadV1 &payload,
                            const QList<QPair<QString, QString>> &accounts, const QStringList &topics);
    void addActionsSection(QVBoxLayout *col, const StrategyDraftPayloadV1 &payload);

    QSet<int> m_expanded;
    QList<DraftBulletRow *> m_bullets;
    PrimaryButton *m_lockIn = nullptr;
    TextActionButton *m_tweak = nullptr;
};

// One line of "What I will do": a marker, an optional cadence, and the summary or, expanded,
// the full text. Only a line with more to show reacts to a press.
class DraftBulletRow : public KitButton {
    Q_OBJECT
public:
    DraftBulletRow(int index, const QString &summary, const QString &full, const std::optional<QString> &cadence,
                   QWidget *parent = nullptr);

    int index() const { return m_index; }
    bool canExpand() const { return m_summary != m_full; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    QString m_summary;
    QString m_full;
    std::optional<QString> m_cadence;
    bool m_expanded = false;
    ElegantSurfaceLabel *m_text = nullptr;
    DraftGlyph *m_marker = nullptr;
};

} // namespace solmek
