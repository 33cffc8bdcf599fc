#pragma once

#include "kit/clean_container.h"
#include "kit/kit_button.h"
#include "kit/tap_interaction.h"

#include <QString>

#include <functional>

namespace solmek {

class ElegantToneChip;

class ElidedText;

// One chip of the list's type filter: tinted with its label bold while it is the active one.
// A radio button to assistive technology, checked while active.
class PendingFilterChip : public KitButton {
    Q_OBJECT
public:
    explicit PendingFilterChip(const QString &label, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    bool m_active = false;
};

// The small "From a strategy" chip of a card; a tap opens the strategy.
class PendingStrategyChip : public KitButton {
    Q_OBJECT
public:
    explicit PendingStrategyChip(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// What one card shows, already projected from its row.
struct PendingActionCardContent {
    char32_t icon = 0;
    QString title;
    QString platform; // upper-cased; empty: no line
    QString subtitle; // empty: none
    QString age;
    bool fromStrategy = false;
    QString status; // the row's status, upper-cased; empty: "PENDING"
};

// One pending action of the list: the type's icon in a tinted square, the title and platform,
// the status badge ("PENDING" unless the row says otherwise), up to two lines of subtitle, the strategy chip and the age. With a tap
// action it acts like a button (pointer, Enter and Space, the accessible Press).
class PendingActionRowCard : public CleanContainer {
    Q_OBJECT
public:
    PendingActionRowCard(const PendingActionCardContent &content, std::function<void()> onTap,
                         std::function<void()> onStrategy, QWidget *parent = nullptr);

    const PendingActionCardContent &content() const { return m_content; }
    bool isInteractive() const { return bool(m_onTap); }
    ElidedText *titleText() const { return m_title; }
    ElidedText *platformText() const { return m_platform; }
    ElidedText *subtitleText() const { return m_subtitle; }
    ElidedText *ageText() const { return m_age; }
    PendingStrategyChip *strategyChip() const { return m_strategy; }
    ElegantToneChip *statusBadge() const { return m_status; }
    // Runs the tap action, as a completed tap or a key would.
    void activate();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QWidget *buildBody(std::function<void()> onStrategy);

    PendingActionCardContent m_content;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    TapInteraction m_tap{this};
    ElidedText *m_title = nullptr;
    ElidedText *m_platform = nullptr;
    ElidedText *m_subtitle = nullptr;
    ElidedText *m_age = nullptr;
    PendingStrategyChip *m_strategy = nullptr;
    ElegantToneChip *m_status = nullptr;
};

// A grey stand-in of a card while the first page loads: a square, a short bar and a full bar.
class PendingActionCardSkeleton : public CleanContainer {
    Q_OBJECT
public:
    explicit PendingActionCardSkeleton(QWidget *parent = nullptr);
};

} // namespace solmek
