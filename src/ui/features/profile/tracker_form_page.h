#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A new tracked page of one kind; a placeholder until its own screen is built.
class TrackerFormPage : public PlaceholderPage {
    Q_OBJECT
public:
    TrackerFormPage(const QString &type, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Track a page"), Glyph::eye, {{QStringLiteral("type"), type}}, parent)
    {
    }
};

} // namespace solmek
