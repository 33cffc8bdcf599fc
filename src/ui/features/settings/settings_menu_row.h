#pragma once

#include "kit/kit_button.h"

namespace solmek {

// A full-width row card of the settings pages: an icon tile, a title with its subtitle below,
// and a trailing glyph (the chevron of a row that opens a page, the check of the chosen
// option). Named by its title and described by its subtitle; an option row reads as a radio
// button that is checked while it is the chosen one.
class SettingsMenuRow : public KitButton {
    Q_OBJECT
public:
    enum class Kind { link, option };

    SettingsMenuRow(char32_t glyph, const QString &title, const QString &subtitle, Kind kind = Kind::link,
                    QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    char32_t glyph() const { return m_glyph; }
    // A new subtitle and glyph (the theme row follows the mode).
    void setDetail(char32_t glyph, const QString &subtitle);
    // Option rows: the chosen one shows the check.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The icon tile's side: 44 px with a 22 px glyph, or the compact 36/18 of wide windows.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int tileSide() const;
    int textHeight() const;

    char32_t m_glyph;
    QString m_title;
    QString m_subtitle;
    Kind m_kind;
    bool m_selected = false;
    bool m_compact = false;
};

} // namespace solmek
