#pragma once

#include "kit/kit_button.h"

namespace solmek {

// One row of the diagnostics copy sheet: a glyph, the title and, when there is one, a
// one-line subtitle cut with an ellipsis. Named by its title, described by its subtitle.
class CopySheetRow : public KitButton {
    Q_OBJECT
public:
    CopySheetRow(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    QString m_subtitle;
};

} // namespace solmek
