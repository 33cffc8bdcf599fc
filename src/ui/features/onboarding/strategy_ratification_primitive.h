#pragma once

#include "features/onboarding/strategist_display.h"
#include "kit/elegant_surface.h"

#include <QList>

namespace solmek {

class ElegantAccordion;
class PrimaryButton;
class TextActionButton;

// A proposed strategy as a titled plan: at most one of its sections open (the first at
// start), then the tweak and lock-in actions.
class StrategyRatificationPrimitive : public ElegantSurface {
    Q_OBJECT
public:
    explicit StrategyRatificationPrimitive(StrategyRatificationDisplay display, QWidget *parent = nullptr);

    // A new display keeps the open section.
    void setDisplay(StrategyRatificationDisplay display);
    int openIndex() const { return m_open; }
    QList<ElegantAccordion *> sections() const { return m_sections; }
    QStringList sectionTitles() const { return m_titles; }
    PrimaryButton *lockInButton() const { return m_lockIn; }
    TextActionButton *tweakButton() const { return m_tweak; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void openSection(int index);
    void layoutActions(bool expanded);

    StrategyRatificationDisplay m_display;
    int m_open = 0;
    bool m_expandedLayout = false;
    QList<ElegantAccordion *> m_sections;
    QStringList m_titles;
    PrimaryButton *m_lockIn = nullptr;
    TextActionButton *m_tweak = nullptr;
    QWidget *m_actions = nullptr;
};

// Draws a strategist display: the question card or the ratification card.
class StrategistRenderer : public QWidget {
    Q_OBJECT
public:
    explicit StrategistRenderer(StrategistDisplay display, QWidget *parent = nullptr);
    void setDisplay(StrategistDisplay display);
    QWidget *primitive() const { return m_primitive; }

private:
    QWidget *m_primitive = nullptr;
};

} // namespace solmek
