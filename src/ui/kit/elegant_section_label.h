#pragma once

#include "kit/elegant_surface_label.h"

namespace solmek {

// A caption above a group of content, in the caption style and `txtPrimary`. The text is
// shown as given: no change of case.
class ElegantSectionLabel : public ElegantSurfaceLabel {
    Q_OBJECT
public:
    explicit ElegantSectionLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace solmek
