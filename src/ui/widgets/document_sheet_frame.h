#pragma once

#include "platform/overlay_host.h"
#include "theme/app_theme.h"

class QVBoxLayout;

namespace solmek {

class GlyphButton;

// The frame of the document dialogs (the documents bound to a conversation, the library picker):
// a black barrier at 25 % and the sheet centred, at most 520 × 560 and 32 / 64 px clear of the
// window's sides and ends.
class DocumentSheetEntry : public OverlayEntry {
public:
    static constexpr int maxWidth = 520;
    static constexpr int maxHeight = 560;

    // `fitContent`: as tall as the sheet asks within the limits; otherwise always the full height.
    explicit DocumentSheetEntry(bool fitContent);

    // The sheet's title and, at its end, "Close", which closes the enclosing entry without a value.
    static GlyphButton *addHeader(QVBoxLayout *column, QWidget *sheet, const QString &title, const TextStyle &style);

protected:
    void layoutContent() override;

private:
    bool m_fitContent;
};

} // namespace solmek
