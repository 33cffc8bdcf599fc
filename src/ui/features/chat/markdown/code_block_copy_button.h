#pragma once

#include "features/chat/markdown_style.h"
#include "kit/kit_button.h"

#include <QVariantAnimation>

class QTimer;

namespace solmek {

// The copy button over a code block's top-right corner: puts the code on the clipboard and
// shows a check for 1.5 s; a second copy within that time starts the 1.5 s again.
class CodeBlockCopyButton : public KitButton {
    Q_OBJECT
public:
    CodeBlockCopyButton(const MarkdownStyle &style, QWidget *parent = nullptr);

    void setCode(const QString &code) { m_code = code; }
    const QString &code() const { return m_code; }
    bool isCopied() const { return m_copied; }

    QSize sizeHint() const override;

    static constexpr int kResetMs = 1500;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handleCopy();
    void setCopied(bool copied);

    MarkdownStyle m_style;
    QString m_code;
    bool m_copied = false;
    QTimer *m_reset;
    QVariantAnimation m_fade;
};

} // namespace solmek
