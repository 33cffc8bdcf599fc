#pragma once

#include "kit/kit_button.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class CleanButton;

// Lays its one child out centred and no wider than the given width (the full width without one).
class ChatConstrainedBox : public QWidget {
    Q_OBJECT
public:
    ChatConstrainedBox(QWidget *child, std::optional<int> maxWidth, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setMaxWidth(std::optional<int> maxWidth);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_child && m_child->hasHeightForWidth(); }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int childWidth(int available) const;
    void place();

    QWidget *m_child;
    std::optional<int> m_maxWidth;
};

// The small round chevron button in the chat's lower right corner; it fades in and out and
// ignores taps while hidden.
class ScrollToBottomButton : public KitButton {
    Q_OBJECT
public:
    static inline const QString label = QStringLiteral("Scroll to bottom");

    explicit ScrollToBottomButton(QWidget *parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    qreal opacity() const { return m_opacity; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_shown = false;
    qreal m_opacity = 0;
    QVariantAnimation *m_fade = nullptr;
};

// An empty chat: only the brand's monogram, large and faint.
class ChatEmptyState : public QWidget {
    Q_OBJECT
public:
    explicit ChatEmptyState(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Three still placeholder bubbles while the conversation loads: right, left, right.
class ChatSkeletonView : public QWidget {
    Q_OBJECT
public:
    explicit ChatSkeletonView(std::optional<int> maxWidth, QWidget *parent = nullptr);
    void setMaxWidth(std::optional<int> maxWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<int> m_maxWidth;
};

// A failed load or turn: the error, or "Something went wrong", over a "Retry" button.
class ChatErrorView : public QWidget {
    Q_OBJECT
public:
    static inline const QString fallbackText = QStringLiteral("Something went wrong");
    static inline const QString notFoundText = QStringLiteral("This conversation could not be found.");

    explicit ChatErrorView(std::function<void()> onRetry, QWidget *parent = nullptr);

    static inline const QString retryLabel = QStringLiteral("Retry");

    // What an engine error reads as: the code of a conversation that is gone is put in words.
    static QString textFor(const std::optional<QString> &error);
    // The line under a conversation that stays on screen: a failed load says the history shown
    // is what was loaded before; a failed turn says only what went wrong.
    static QString inlineTextFor(const std::optional<QString> &error, bool fromLoad);
    void setError(const std::optional<QString> &error);
    QLabel *message() const { return m_message; }
    CleanButton *retryButton() const { return m_retry; }

private:
    QLabel *m_message = nullptr;
    CleanButton *m_retry = nullptr;
};

} // namespace solmek
