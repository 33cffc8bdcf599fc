/*
 * Centres a sheet inside an overlay and builds its title row. Layout reads the overlay's current
 * size and the sheet's hints, while the close button looks up its entry at click time, starting
 * from the sheet.
 */
#include "widgets/document_sheet_frame.h"

#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr qreal kBarrierOpacity = 0.25;
constexpr int kInsetX = 32;
constexpr int kInsetY = 64;
} // namespace

DocumentSheetEntry::DocumentSheetEntry(bool fitContent) : m_fitContent(fitContent)
{
    setBarrierColor(AppTheme::blackAt(kBarrierOpacity));
}

void DocumentSheetEntry::layoutContent()
{
    QWidget *sheet = content();
    if (!sheet)
        return;
    const int w = std::min(maxWidth, width() - 2 * kInsetX);
    int h = std::min(maxHeight, height() - 2 * kInsetY);
    // The hint can only lower the height: in a window 800 px high the cap is min(560, 800 - 128) =
    // 560, and a sheet asking for 300 gets 300.
    if (m_fitContent)
        h = std::min(h, std::max(sheet->sizeHint().height(), sheet->minimumSizeHint().height()));
    // A window narrower than 64 px gives a negative width, which is raised to 0 here.
    sheet->setGeometry((width() - w) / 2, (height() - h) / 2, std::max(0, w), std::max(0, h));
}

GlyphButton *DocumentSheetEntry::addHeader(QVBoxLayout *column, QWidget *sheet, const QString &title,
                                           const TextStyle &style)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new ElidedText(title, style, &AppTheme::txtPrimary, 1, sheet), 1);
    auto *close = new GlyphButton(Glyph::x, QStringLiteral("Close"), sheet);
    close->setToolTip(QStringLiteral("Close"));
    QObject::connect(close, &QAbstractButton::clicked, sheet, [sheet] {
        if (OverlayEntry *entry = OverlayEntry::enclosing(sheet))
            entry->finish();
    });
    row->addWidget(close);
    column->addLayout(row);
    return close;
}

} // namespace solmek
