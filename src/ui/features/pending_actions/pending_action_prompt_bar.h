#pragma once

#include "kit/kit_button.h"

#include <QWidget>

class QPlainTextEdit;

namespace solmek {

// The round send button of the prompt bar: the purple gradient with a white send glyph, a busy
// glyph while the page works.
class PromptSendButton : public KitButton {
    Q_OBJECT
public:
    explicit PromptSendButton(QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
};

// The bar at the foot of the detail page that asks for a better version of the draft: a field
// that grows with its text up to 120 px and then scrolls (Enter starts a new line), and the
// send button.
class PendingActionPromptBar : public QWidget {
    Q_OBJECT
public:
    explicit PendingActionPromptBar(QWidget *parent = nullptr);

    QPlainTextEdit *field() const { return m_field; }
    PromptSendButton *sendButton() const { return m_send; }
    QString text() const;
    bool fieldHasFocus() const;
    void setBusy(bool busy);

Q_SIGNALS:
    void sendRequested();
    void focusChanged(bool hasFocus);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitHeight();

    QPlainTextEdit *m_field = nullptr;
    PromptSendButton *m_send = nullptr;
};

} // namespace solmek
