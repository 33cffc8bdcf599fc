#pragma once

#include "data/persona_catalogue.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

namespace solmek {

// One of a role's flavour lines, another one every period (never the same twice in a row).
class OnboardingFlavorStrip : public QWidget {
    Q_OBJECT
public:
    OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent = nullptr);

    static QStringList linesFor(const PersonaRole &role);
    QString currentLine() const;

private:
    void pick();

    QStringList m_lines;
    int m_current = -1;
    QLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace solmek
