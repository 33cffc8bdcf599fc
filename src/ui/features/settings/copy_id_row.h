#pragma once

#include "kit/kit_button.h"

namespace solmek {

class CircularLoader;

// One row of the copy page: a card with an icon tile, the label, the value on one line (cut
// with an ellipsis), and at its end a spinner while busy, else a copy
// icon while it can be tapped. Named by its label, described by its value; reads as busy
// while it waits.
class CopyIdRow : public KitButton {
    Q_OBJECT
public:
    CopyIdRow(char32_t glyph, const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    // Taps are ignored while busy; the spinner shows in place of the copy icon.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int textHeight() const;

    char32_t m_glyph;
    QString m_label;
    QString m_value;
    bool m_busy = false;
    CircularLoader *m_spinner = nullptr;
};

} // namespace solmek
