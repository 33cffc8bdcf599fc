#pragma once

#include "kit/kit_button.h"

#include <QWidget>

#include <functional>

namespace solmek {

// Shown once the public record on the user comes back thin: offers the short interview, or
// closes for good.
class ThinFallbackCard : public QWidget {
    Q_OBJECT
public:
    ThinFallbackCard(std::function<void()> onInterview, std::function<void()> onDismiss, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One way to fill in the background: a tinted tile with its glyph, a title over a subtitle and a
// chevron; the highlighted one in the warm accent.
class ResearchChoiceRow : public KitButton {
    Q_OBJECT
public:
    ResearchChoiceRow(char32_t glyph, const QString &title, const QString &subtitle, bool highlighted,
                      std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    bool isHighlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlighted;
};

// Research now or a short interview: shown while the page offers the choice.
class ResearchChoiceCard : public QWidget {
    Q_OBJECT
public:
    ResearchChoiceCard(std::function<void()> onAutomatic, std::function<void()> onInterview, QWidget *parent = nullptr);
};

} // namespace solmek
