#pragma once

#include "features/dashboard/tile_rules.h"
#include "models/widget_preview.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace solmek {

class DisclosureChevron;
class OneLineLabel;
class WidgetTileAudioState;

// A row's opened area: its detail blocks (text, meter, rows) one under another.
QWidget *buildExpansionBody(const QList<WidgetDetailBlock> &blocks, QColor cardColour, QWidget *parent);

// A meter block: label and percentage over a bar filled to the value held to 0..1.
class DetailMeter : public QWidget {
    Q_OBJECT
public:
    DetailMeter(const QString &label, double value, PreviewTone tone, QWidget *parent = nullptr);
    double fraction() const { return m_fraction; }
    QString percentText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    double m_fraction;
    PreviewTone m_tone;
};

// The glyph in front of a row: dot, play control, source icon, date chip or file extension.
class RowLeading : public QWidget {
    Q_OBJECT
public:
    RowLeading(TileRules::Leading leading, QColor accent, QWidget *parent = nullptr);
    void setLeading(TileRules::Leading leading, QColor accent);
    // Play, pause or a spinner for the audio kind.
    void setAudio(bool active, bool loading, bool playing);
    const TileRules::Leading &leading() const { return m_leading; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TileRules::Leading m_leading;
    QColor m_accent;
    bool m_active = false;
    bool m_loading = false;
    bool m_playing = false;
};

// One preview row: leading glyph, title over subtitle, trailing glyph and chip, and a chevron
// that opens the row's detail blocks. Updated in place, so its open state survives new data.
class PreviewItemRow : public QWidget {
    Q_OBJECT
public:
    PreviewItemRow(HomeWidgetPreviewItem item, QColor accent, std::function<void(const HomeWidgetPreviewItem &)> onTap,
                   const WidgetTileAudioState *audio, QWidget *parent = nullptr);
    void setItem(HomeWidgetPreviewItem item, QColor accent, const WidgetTileAudioState *audio);
    void setAudio(const WidgetTileAudioState *audio);
    const HomeWidgetPreviewItem &item() const { return m_item; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refill();

    HomeWidgetPreviewItem m_item;
    QColor m_accent;
    std::function<void(const HomeWidgetPreviewItem &)> m_onTap;
    std::function<void(const HomeWidgetPreviewItem &)> m_toggleAudio;
    bool m_expanded = false;
    RowLeading *m_leading = nullptr;
    OneLineLabel *m_title = nullptr;
    OneLineLabel *m_subtitle = nullptr;
    QLabel *m_trailingGlyph = nullptr;
    QLabel *m_trailing = nullptr;
    DisclosureChevron *m_chevron = nullptr;
    QWidget *m_expansion = nullptr;

public:
    DisclosureChevron *chevron() const { return m_chevron; }
    QWidget *expansion() const { return m_expansion; }
};

} // namespace solmek
