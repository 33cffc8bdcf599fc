#pragma once

#include "kit/tap_interaction.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;

// One entry of the notification inbox: the type's glyph, the title and the body (two lines
// each), the age, and for an unread entry a tinted background and a dot. The whole row is one
// button; assistive technology reads its title, age and read state.
class CleanNotificationListItem : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString title;
        QString body;
        QDateTime time;
        bool read = false;
        std::optional<QString> type; // the payload's type string
        QDateTime now;               // what the age is measured against
        std::function<void()> onTap;
    };

    explicit CleanNotificationListItem(Inputs inputs, QWidget *parent = nullptr);
    ~CleanNotificationListItem() override;

    const Inputs &inputs() const { return m_inputs; }
    char32_t glyph() const { return m_glyph; }
    QString timeText() const { return m_timeText; }
    ElidedText *titleText() const { return m_title; }
    ElidedText *bodyText() const { return m_body; }
    // "Title, 5m ago, unread".
    QString accessibleLabel() const;
    void activate();

    // The glyph of a type string, upper-cased and matched exactly; the bell for none or any other.
    static char32_t glyphFor(const std::optional<QString> &type);
    // "Just now" (also for a time ahead), "5m ago", "3h ago", "2d ago", then "04 Mar" from the
    // time as it was read.
    static QString relativeTime(const QDateTime &time, const QDateTime &now);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Inputs m_inputs;
    char32_t m_glyph;
    QString m_timeText;
    ElidedText *m_title = nullptr;
    ElidedText *m_body = nullptr;
    ElidedText *m_time = nullptr;
    TapInteraction m_tap{this};
    bool m_hovered = false;
};

} // namespace solmek
