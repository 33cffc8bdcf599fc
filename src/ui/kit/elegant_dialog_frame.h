#pragma once

#include "platform/overlay_host.h"

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;

namespace solmek {

class ElegantCard;
class ElidedText;
class PrimaryButton;
class TextActionButton;

// The shared frame of the kit's dialogs: a dimmed barrier and, centred, a lifted card at
// most 420 wide holding the title, the body and a row of buttons aligned to the end.
class ElegantDialogFrame : public OverlayEntry {
    Q_OBJECT
public:
    static constexpr int maxWidth = 420;
    static constexpr int outerInset = 20;

    explicit ElegantDialogFrame(const QString &title, QWidget *parent = nullptr);

    // A wider card, or another distance from the window's edges, than the defaults above.
    void setMaxCardWidth(int px);
    void setOuterInset(int px);

    // A glyph of the icon font before the title, in a fixed colour.
    void setTitleGlyph(char32_t glyph, const QColor &color);
    // A vector icon before the title, tinted in `color`.
    void setTitleSvg(const QString &path, const QColor &color);
    // The body, after a gap below the title. The frame owns `body`.
    void setBody(QWidget *body, int gapBefore);
    void setBodyText(const QString &text, int gapBefore);

    TextActionButton *addSecondaryButton(const QString &label, std::function<void()> onPressed);
    PrimaryButton *addPrimaryButton(const QString &label, std::function<void()> onPressed);
    void addButtonGap(int px);
    // The button that takes focus when the dialog opens: the one that changes nothing (Cancel,
    // OK). Unset, it is the first secondary button, else the first primary one. Escape closes
    // the dialog without an answer wherever focus is inside it.
    void setSafeButton(QAbstractButton *button);
    QAbstractButton *safeButton() const;

    ElegantCard *card() const { return m_card; }
    ElidedText *titleText() const { return m_title; }
    QWidget *body() const { return m_body; }
    QList<QAbstractButton *> buttons() const { return m_buttons; }

protected:
    void layoutContent() override;

private:
    void markSafeButton();

    ElegantCard *m_card = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QHBoxLayout *m_titleRow = nullptr;
    ElidedText *m_title = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_bodyGap = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QList<QAbstractButton *> m_buttons;
    QAbstractButton *m_safe = nullptr;
    int m_maxCardWidth = maxWidth;
    int m_outerInset = outerInset;
};

} // namespace solmek
