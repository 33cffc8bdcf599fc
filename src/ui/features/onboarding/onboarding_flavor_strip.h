#pragma once

#include "data/persona_catalogue.h"

#include <QMargins>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QVariantAnimation;

namespace solmek {

class PollClock;

// One of a role's flavour lines after a softly pulsing dot, in italics, starting at a random
// line; with two lines or more another one every interval (never the same twice in a row),
// cross-faded over 280 ms. The rotation runs only while the strip is shown; nothing shows for a
// role without lines. Hosts that sit it in a padded box pass the padding.
class OnboardingFlavorStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent = nullptr);
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding, QWidget *parent = nullptr);
    // With its own random source (a seeded one makes the lines foreseeable).
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding, QRandomGenerator random,
                          QWidget *parent = nullptr);
    ~OnboardingFlavorStrip() override;

    static QStringList linesFor(const PersonaRole &role);
    // The rotation's clock (the system's unless a test sets one before the strip shows).
    void setClock(PollClock &clock);
    // Another role: a new id picks a new first line; the rotation is left as it is.
    void setRole(const PersonaRole &role);

    QString currentLine() const;
    int currentIndex() const { return m_index; }
    bool isTicking() const { return bool(m_timer); }
    // The key of the line on screen, "flavor-" and the line: a new key cross-fades.
    QString lineKey() const;
    bool isFading() const;
    // The dot's pulse runs.
    bool isPulsing() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void seedIndex();
    void tick();
    void showLine(bool fade);

    QString m_roleId;
    QStringList m_lines;
    QRandomGenerator m_random;
    PollClock *m_clock = nullptr;
    int m_periodMs = 0;
    int m_index = 0;
    QWidget *m_dot = nullptr;
    QLabel *m_label = nullptr;    // the line shown
    QLabel *m_previous = nullptr; // the line fading out
    std::unique_ptr<QObject> m_timer;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace solmek
