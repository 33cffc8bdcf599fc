#pragma once

#include "features/onboarding_lab/lab_strategize_fixtures.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace solmek::lab_compose {
class LabPill;
}

namespace solmek::lab_strategize {

// "Composing", then one pill per question ("Q1", "Q2", ...); `selected` is the index of the phase
// (0 composing, k the k-th question), nothing when it points past the questions.
class PhasePicker : public QWidget {
    Q_OBJECT
public:
    PhasePicker(int questionCount, std::function<void(int phase)> onPick, QWidget *parent = nullptr);

    void setQuestionCount(int count);
    void setSelected(int phase);
    int questionCount() const { return int(m_pills.size()) - 1; }
    lab_compose::LabPill *pill(int phase) const { return m_pills.value(phase); }

private:
    void build(int count);

    std::function<void(int)> m_onPick;
    QList<lab_compose::LabPill *> m_pills;
    int m_selected = 0;
};

// A thin track with a bar over the fraction of its width; the bar's tone and glow follow the pulse.
// Only its own rectangle is repainted when the pulse moves.
class PulsingProgressBand : public QWidget {
    Q_OBJECT
public:
    PulsingProgressBand(qreal fraction, qreal pulse, QWidget *parent = nullptr);

    void setPulse(qreal pulse);
    qreal pulse() const { return m_pulse; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_fraction;
    qreal m_pulse;
};

// The current illustration in its tinted box; a new one fades in while it rises into place.
class RotatingIllustration : public QWidget {
    Q_OBJECT
public:
    explicit RotatingIllustration(const Illustration &illustration, QWidget *parent = nullptr);

    void turnTo(const Illustration &illustration);
    QString caption() const { return m_current.caption; }
    bool isSwitching() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFrame(QPainter &p, const Illustration &illustration, qreal opacity, qreal rise);

    Illustration m_current;
    std::optional<Illustration> m_previous;
    qreal m_progress = 1;
    QVariantAnimation *m_switch = nullptr;
};

// A centred row of pill dots; the active one is long.
class IllustrationDots : public QWidget {
    Q_OBJECT
public:
    IllustrationDots(int count, int active, QWidget *parent = nullptr);

    void setActive(int active);
    int active() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_active;
    int m_previous;
    qreal m_progress = 1;
    QVariantAnimation *m_move = nullptr;
};

} // namespace solmek::lab_strategize
