#pragma once

#include "models/message.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class KitButton;

// The top of an assistant message: while the assistant thinks, a live trail (breathing
// monogram, a shimmering status capsule, the completed steps, the sources being read, a
// spinner); once answer text arrives or the turn ends, one quiet capsule naming the thinking
// time that opens onto the steps, the reasoning and the sources.
class ReasoningBox : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString reasoning;
        QList<QJsonObject> reasoningSteps;
        QList<QJsonObject> toolProgressSources;
        // The chat's live status line; given only for the last row.
        std::optional<QString> statusMessage;
        std::optional<QString> thinkingDurationLabel;
        bool isStreaming = false;
        bool hasContent = false;

        bool isLive() const { return isStreaming && !hasContent; }
        bool hasDetails() const;
        bool hasStatus() const { return statusMessage && !statusMessage->isEmpty(); }

        // What the message itself carries; lists that do not read as objects count as empty.
        static Inputs fromMessage(const Message &message, std::optional<QString> statusMessage = std::nullopt);
    };

    enum class Shape { none, statusLine, full };
    enum class SourceState { inFlight, failed, done };

    static constexpr int maxChips = 6;
    static constexpr int trailedSteps = 3;
    static constexpr int breathMs = 1000;
    static constexpr int pulseMs = 800;
    static constexpr int enterMs = 180;

    explicit ReasoningBox(Inputs inputs, QWidget *parent = nullptr);

    // New inputs keep the user's expansion and the rows already shown (only new rows enter).
    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    bool isExpanded() const { return m_expanded; }
    // What a tap on an expandable capsule or on the overflow chip does.
    void toggleExpanded();

    Shape shape() const { return shapeFor(m_inputs); }
    bool isExpandable() const { return expandableFor(m_inputs); }
    // The capsule of the full box; null in the other shapes.
    KitButton *capsule() const { return m_capsule; }

    static Shape shapeFor(const Inputs &inputs);
    static QString capsuleLabelFor(const Inputs &inputs);
    static bool expandableFor(const Inputs &inputs);
    // Positions of the completed steps the live timeline shows.
    static QList<int> trailStepsFor(const Inputs &inputs, bool expanded);
    // In rows and chips a source without a state is drawn in flight; the header counts it done.
    static SourceState sourceState(const QJsonObject &source);
    static QString sourcesHeader(const QList<QJsonObject> &sources);
    static char32_t stepGlyph(const QString &iconKey);
    static qreal breathingOpacity(qint64 elapsedMs);
    static qreal pulseOpacity(qint64 elapsedMs);

Q_SIGNALS:
    // The user opened or closed the box (the conversation view keeps it across rebuilds).
    void expandedChanged(bool expanded);

private:
    void rebuild();
    void buildStatusLine(QVBoxLayout *column);
    void buildFull(QVBoxLayout *column);
    QWidget *buildTimeline(QWidget *parent);
    QWidget *buildChips(QWidget *parent);
    QWidget *buildExpanded(QWidget *parent);
    QWidget *trailRow(const QJsonObject &step, const QString &key, bool animate, bool connector, QWidget *parent);

    Inputs m_inputs;
    bool m_expanded = false;
    qint64 m_breathStart = 0;
    // When each keyed step row first showed, so a rebuild lets only new rows enter.
    QHash<QString, qint64> m_rowBorn;
    QWidget *m_content = nullptr;
    KitButton *m_capsule = nullptr;
};

} // namespace solmek
