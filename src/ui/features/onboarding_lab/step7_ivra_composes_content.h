#pragma once

#include "features/onboarding_lab/lab_screen_frame.h"

#include <memory>

namespace solmek {

class ElegantSurfaceLabel;
class PollClock;

namespace lab_strategize {
class IllustrationDots;
class PhasePicker;
class PulsingProgressBand;
class QuestionCard;
class RotatingIllustration;
} // namespace lab_strategize

// The lab's "Strategize" step: the assistant composing a plan (a pulsing band, a turning set of
// illustrated promises) and the few questions it stops to ask, with a phase picker on top. The
// frame timer and the pulse run on the clock while the screen is shown, and stop when it goes.
class Step7IvraComposesContent : public LabStepScreen {
    Q_OBJECT
public:
    enum class StrategizePhase { composing, q1, q2, q3, q4 };

    Step7IvraComposesContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);
    ~Step7IvraComposesContent() override;

    // The ticks' clock (the lab page's, or the system's); before the screen shows.
    void setClock(PollClock &clock);

    // The same screen for another persona or mode: the phase and the frame stay.
    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    StrategizePhase phase() const { return m_phase; }
    int frame() const { return m_frame; }
    qreal pulse() const { return m_pulse; }
    // Whether the frame timer and the pulse are alive.
    bool isTicking() const { return bool(m_frameTimer) || bool(m_pulseTimer); }
    lab_strategize::PulsingProgressBand *band() const { return m_band; }

    // The pulse `elapsedMs` after it started: 0.55 rising to 1.0 over 1400 ms, eased, then back.
    static qreal pulseAt(qint64 elapsedMs);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setPhase(StrategizePhase phase);
    void showBody();
    QWidget *composingBody();
    QWidget *questionBody();
    void start();
    void stop();
    void nextFrame();
    void pulseTick();
    PollClock &clock();

    QString m_personaId;
    OnboardingMode m_mode;
    StrategizePhase m_phase = StrategizePhase::composing;
    int m_frame = 0;
    qreal m_pulse;
    qint64 m_pulseStart = 0;
    PollClock *m_clock = nullptr;
    std::unique_ptr<QObject> m_frameTimer;
    std::unique_ptr<QObject> m_pulseTimer;

    LabScreenFrame *m_frameCard = nullptr;
    lab_strategize::PhasePicker *m_picker = nullptr;
    QWidget *m_body = nullptr;
    ElegantSurfaceLabel *m_intro = nullptr;
    ElegantSurfaceLabel *m_goalLine = nullptr;
    lab_strategize::PulsingProgressBand *m_band = nullptr;
    lab_strategize::RotatingIllustration *m_illustration = nullptr;
    lab_strategize::IllustrationDots *m_dots = nullptr;
};

} // namespace solmek
