#pragma once

#include "features/onboarding_lab/lab_blocks.h"

#include <QString>

namespace solmek {

class LabGlyphTile;

// One line-of-activity choice of step 2.
struct LabVerticalOption {
    QString id;
    char32_t icon = 0;
    QString title;
    QString description;
};

// The "YOU CHOSE THIS BEFORE" tag of a choice a returning user picked earlier.
class LabPreviouslyChosenTag : public LabBox {
    Q_OBJECT
public:
    explicit LabPreviouslyChosenTag(QWidget *parent = nullptr);
    static QString text() { return QStringLiteral("YOU CHOSE THIS BEFORE"); }
};

// A large tappable choice: icon tile, title (with the previously-chosen tag), body and, when
// selected, the check glyph.
class LabChoiceCard : public LabTapSurface {
    Q_OBJECT
public:
    LabChoiceCard(char32_t icon, const QString &title, const QString &body, bool selected, bool previouslyChosen,
                  std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selectedState(); }
    bool isPreviouslyChosen() const { return m_previouslyChosen; }
    QString title() const { return m_title; }

private:
    QString m_title;
    bool m_previouslyChosen;
    LabGlyphTile *m_tile = nullptr;
    QWidget *m_check = nullptr;
};

// The compact choice of a line of activity.
class LabVerticalCard : public LabTapSurface {
    Q_OBJECT
public:
    LabVerticalCard(const LabVerticalOption &option, bool selected, bool previouslyChosen, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selectedState(); }
    bool isPreviouslyChosen() const { return m_previouslyChosen; }
    const LabVerticalOption &option() const { return m_option; }

private:
    LabVerticalOption m_option;
    bool m_previouslyChosen;
    LabGlyphTile *m_tile = nullptr;
    QWidget *m_check = nullptr;
};

} // namespace solmek
