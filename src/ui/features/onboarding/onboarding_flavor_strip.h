#pragma once

#include "data/persona_catalogue.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;
class QVariantAnimation;

namespace solmek {

// One of a role's flavour lines after a small dot, in italics, starting at a random line; with
// two lines or more another one (never the same twice in a row) every period, cross-faded. The
// timer runs only while the strip is shown. Nothing shows for a role without lines.
class OnboardingFlavorStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent = nullptr);
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding, QWidget *parent = nullptr);

    static QStringList linesFor(const PersonaRole &role);
    QString currentLine() const;
    bool isTicking() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void pick();

    QStringList m_lines;
    int m_current = -1;
    QLabel *m_label = nullptr;    // the line shown
    QLabel *m_previous = nullptr; // the line fading out
    QTimer *m_timer = nullptr;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace solmek
