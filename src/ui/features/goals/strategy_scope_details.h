#pragma once

#include "kit/elegant_card.h"
#include "models/strategy.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solmek {

class ElegantBulletRow;
class ElidedText;
class StrategyGlyph;

// One of the goals, subjects or playbooks of a strategy: a header with the count (or what
// says there are none) and, when the strategy came expanded with some, a chevron that opens
// the list of their names, each leading to its own page.
class StrategyScopeSection : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString emptyText;
        QString one;
        QString several;
        QString linkPrefix; // the row's location is this and the id
    };

    StrategyScopeSection(Texts texts, QStringList ids, std::optional<QList<StrategyReference>> references,
                         std::function<void(const QString &location)> open, QWidget *parent = nullptr);

    // The references' number when the strategy came expanded, else the ids'.
    int count() const;
    // The text at the header's right: "1 goal", or the empty text.
    QString countText() const;
    bool isExpandable() const;
    bool isExpanded() const { return m_expanded; }
    ElegantCard *header() const { return m_header; }
    // Null without a chevron.
    StrategyGlyph *chevron() const { return m_chevron; }
    // The rows shown while expanded.
    QList<ElegantCard *> rows() const { return m_rows; }

private:
    void toggle();

    Texts m_texts;
    QStringList m_ids;
    std::optional<QList<StrategyReference>> m_references;
    std::function<void(const QString &)> m_open;
    bool m_expanded = false;
    ElegantCard *m_header = nullptr;
    StrategyGlyph *m_chevron = nullptr;
    QWidget *m_list = nullptr;
    QList<ElegantCard *> m_rows;
};

// What a strategy tracks (its goals, subjects and playbooks) and, when it says, when it checks
// in: the first signal, the outcome and the review schedule.
class StrategyScopeDetails : public ElegantCard {
    Q_OBJECT
public:
    StrategyScopeDetails(const Strategy &strategy, std::function<void(const QString &location)> open,
                         QWidget *parent = nullptr);

    StrategyScopeSection *goals() const { return m_sections.value(0); }
    StrategyScopeSection *subjects() const { return m_sections.value(1); }
    StrategyScopeSection *playbooks() const { return m_sections.value(2); }
    // The check-in lines shown, in order; empty without timings or schedule.
    QStringList checkInLines() const;
    // The review schedule's line; null without a schedule.
    ElegantBulletRow *reviewLine() const { return m_reviewLine; }

    // 45 → "45m", 90 → "2h", 2160 → "2d": halves away from zero.
    static QString minutesToHuman(int minutes);
    // The raw schedule when its words say no more than "Custom schedule"; else empty.
    static QString reviewTooltip(const QString &cron);

private:
    QList<StrategyScopeSection *> m_sections;
    QList<ElegantBulletRow *> m_lines;
    ElegantBulletRow *m_reviewLine = nullptr;
};

} // namespace solmek
