#pragma once

#include "kit/kit_button.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace solmek {

class ElegantCard;

// The accordion's clickable header row; its chevron turns with the body's reveal.
class ElegantAccordionHeader : public KitButton {
    Q_OBJECT
public:
    explicit ElegantAccordionHeader(QWidget *parent = nullptr);
    void setTurns(qreal turns);
    qreal turns() const { return m_turns; }
    int chevronRight() const { return m_chevronRight; }
    void setChevronRight(int right) { m_chevronRight = right; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_turns = 0;
    int m_chevronRight = 0;
};

struct ElegantAccordionOptions {
    std::optional<bool> expanded; // present: the parent controls the state
    QMargins headerPadding{16, 12, 16, 12};
    QMargins bodyPadding{16, 12, 16, 16};
    std::optional<char32_t> leading;
    QWidget *trailing = nullptr; // the accordion owns it
    std::function<void(bool)> onExpansionChanged;
};

// A card whose header expands and collapses its body. Uncontrolled it toggles itself;
// controlled it only reports the requested state and follows setExpanded.
class ElegantAccordion : public QWidget {
    Q_OBJECT
public:
    ElegantAccordion(QWidget *header, QWidget *body, ElegantAccordionOptions options = {}, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // The parent's new `expanded`; nullopt changes nothing.
    void setExpanded(std::optional<bool> expanded);
    ElegantAccordionHeader *headerButton() const { return m_header; }
    QWidget *bodyContainer() const { return m_bodyClip; }
    // 0 collapsed .. 1 open.
    qreal revealValue() const { return m_value; }
    void toggle();

private:
    void runTo(bool expanded);
    void applyValue(qreal value);

    ElegantAccordionOptions m_options;
    bool m_expanded = false;
    qreal m_value = 0;
    ElegantAccordionHeader *m_header = nullptr;
    QWidget *m_bodyClip = nullptr;
    QWidget *m_bodyInner = nullptr;
    ElegantCard *m_card = nullptr;
    QVariantAnimation *m_anim = nullptr;
};

} // namespace solmek
