#pragma once

#include "kit/elegant_card.h"
#include "models/sequence.h"
#include "models/sequence_enrollment.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;
class PrimaryButton;

// A card of grey bars that stands for a row while it loads.
class SequenceSkeletonCard : public ElegantCard {
    Q_OBJECT
public:
    explicit SequenceSkeletonCard(QWidget *parent = nullptr);
};

// The error, empty and nobody-yet cards: an icon, an optional title, a text and an optional
// button.
class SequenceStateCard : public ElegantCard {
    Q_OBJECT
public:
    struct Texts {
        char32_t glyph = 0;
        bool failure = false;
        std::optional<QString> title;
        QString text;
        std::optional<QString> action;
    };

    SequenceStateCard(const Texts &texts, std::function<void()> onAction, QWidget *parent = nullptr);

    ElidedText *titleText() const { return m_title; }
    ElidedText *bodyText() const { return m_text; }
    PrimaryButton *actionButton() const { return m_action; }

private:
    ElidedText *m_title = nullptr;
    ElidedText *m_text = nullptr;
    PrimaryButton *m_action = nullptr;
};

// One plan in the list: its name, status chip and "Manage" button, the description and the
// touches and people. Tapping the card opens the plan.
class PlanRowCard : public ElegantCard {
    Q_OBJECT
public:
    PlanRowCard(const Sequence &plan, std::function<void()> onOpen, std::function<void(QWidget *anchor)> onManage,
                QWidget *parent = nullptr);

    const Sequence &plan() const { return m_plan; }
    ElegantToneChip *statusChip() const { return m_chip; }
    GlyphButton *manageButton() const { return m_manage; }
    ElidedText *metaText() const { return m_meta; }

private:
    Sequence m_plan;
    ElegantToneChip *m_chip = nullptr;
    GlyphButton *m_manage = nullptr;
    ElidedText *m_meta = nullptr;
};

// The plan at the top of its page: description, the days of its steps and what a reply does.
class PlanOverviewCard : public ElegantCard {
    Q_OBJECT
public:
    explicit PlanOverviewCard(const Sequence &plan, QWidget *parent = nullptr);

    // The chips' labels and the step lines ("Day 3", brief) as shown.
    QStringList dayChips() const;
    QList<QPair<QString, QString>> stepLines() const;
    QString replyNote() const;
    // The plan's name at the top of the card; null when the plan has none.
    ElidedText *nameLabel() const { return m_name; }

private:
    ElidedText *m_name = nullptr;
    QList<ElegantToneChip *> m_chips;
    QList<QPair<QString, QString>> m_lines;
    QLabel *m_reply = nullptr;
};

// One person on a plan: who, the status chip and "Manage" button, progress and timing.
class EnrollmentRowCard : public ElegantCard {
    Q_OBJECT
public:
    EnrollmentRowCard(const SequenceEnrollment &enrollment, int total, const QDateTime &now,
                      std::function<void(QWidget *anchor)> onManage, QWidget *parent = nullptr);

    const SequenceEnrollment &enrollment() const { return m_enrollment; }
    ElegantToneChip *statusChip() const { return m_chip; }
    GlyphButton *manageButton() const { return m_manage; }
    // Empty when the row does not show the line.
    QString emailLine() const { return m_email; }
    QString progressLine() const { return m_progress; }
    QString timingLine() const { return m_timing; }

private:
    SequenceEnrollment m_enrollment;
    ElegantToneChip *m_chip = nullptr;
    GlyphButton *m_manage = nullptr;
    QString m_email;
    QString m_progress;
    QString m_timing;
};

} // namespace solmek
