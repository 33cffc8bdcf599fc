#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

namespace solmek {

class CleanButton;
class ElidedText;

// The conversation view's own rows and states.

// Three placeholder bubbles while the first load runs.
class ConversationSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit ConversationSkeleton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The error text, centred.
class ConversationErrorState : public QWidget {
    Q_OBJECT
public:
    explicit ConversationErrorState(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

private:
    ElidedText *m_text = nullptr;
};

// A centred spinner: the older page on its way (20 px), or the broadcast's polling text (16 px).
class ConversationSpinnerRow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { loadingOlder, polling };
    ConversationSpinnerRow(Kind kind, const QString &text, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Kind m_kind;
    QString m_text;
    QTimer *m_tick = nullptr;
    int m_angle = 0;
};

// 8 px of space above the first message while older ones exist.
class ConversationSpacerRow : public QWidget {
    Q_OBJECT
public:
    explicit ConversationSpacerRow(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

// The quiet line of a failure while the conversation stays on screen, with a "Retry" under
// it when the list was given one.
class ConversationQuietErrorRow : public QWidget {
    Q_OBJECT
public:
    ConversationQuietErrorRow(const QString &text, std::function<void()> onRetry = {}, QWidget *parent = nullptr);
    QString text() const;
    // Null without a retry.
    CleanButton *retryButton() const { return m_retry; }

private:
    ElidedText *m_text = nullptr;
    CleanButton *m_retry = nullptr;
};

} // namespace solmek
