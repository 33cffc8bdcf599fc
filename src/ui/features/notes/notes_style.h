#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the notes list and the note page.
struct NotesStyle {
    TextStyle cardTitle;
    TextStyle cardPreview;
    TextStyle cardMeta;
    QColor cardFill;
    QColor cardBorder;
    QColor selectedFill;
    QColor selectedBorder;
    QColor marker;
    QColor lockInk;
    TextStyle tagText;
    QColor tagInk;
    QColor tagFill;
    QColor emptyIcon;
    TextStyle emptyTitle;
    TextStyle emptyLine;

    TextStyle noteTitle;
    TextStyle noteMeta;
    TextStyle noteBody;
    TextStyle fieldLabel;
    TextStyle centredNotice;

    static NotesStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
