#pragma once

#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"
#include "models/strategy.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class ElegantToneChip;
class ElidedText;

// The tone a strategy's status chip takes on the strategies pages.
ElegantTone strategyStatusTone(StrategyStatus status);

// "1 goal", "2 goals".
QString strategyCount(int count, const QString &one, const QString &several);

// "1 goal · 0 subjects".
QString strategyMetaLine(const Strategy &strategy);

// The name, or "(Untitled strategy)".
QString strategyDisplayName(const Strategy &strategy);

// A placeholder bar of the strategies pages; width 0: as wide as there is room.
QWidget *strategiesPlaceholderBar(int width, int height, QWidget *parent = nullptr);

// An icon-font glyph in a theme colour, beside text that says what it means.
class StrategyGlyph : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);
    StrategyGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph);
    char32_t glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    ColorToken m_color;
};

// One strategy of the list: its name with the "Draft" chip of a proposal and its status chip,
// the narrative in two lines at most, and how many goals and subjects it covers. A tap opens it.
class StrategyRow : public ElegantCard {
    Q_OBJECT
public:
    StrategyRow(const Strategy &strategy, std::function<void()> open, QWidget *parent = nullptr);

    const Strategy &strategy() const { return m_strategy; }
    ElidedText *nameText() const { return m_name; }
    // The chips in order: "Draft" of a proposal first, then the status.
    const QList<ElegantToneChip *> &chips() const { return m_chips; }
    // Null when the narrative is blank.
    ElidedText *narrativeText() const { return m_narrative; }
    ElidedText *metaText() const { return m_meta; }

private:
    Strategy m_strategy;
    ElidedText *m_name = nullptr;
    QList<ElegantToneChip *> m_chips;
    ElidedText *m_narrative = nullptr;
    ElidedText *m_meta = nullptr;
};

} // namespace solmek
