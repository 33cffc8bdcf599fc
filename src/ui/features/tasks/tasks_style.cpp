#include "features/tasks/tasks_style.h"

namespace solmek {

const QList<QRgb> &TasksStyle::tagPalette()
{
    static const QList<QRgb> palette{0xFFD97548, 0xFF0F7B0F, 0xFF0078D4, 0xFFCA5D00, 0xFFE53E3E, 0xFF8B5CF6,
                                     0xFF14B8A6, 0xFF64748B, 0xFFEC4899, 0xFF6366F1, 0xFF10B981, 0xFFF59E0B};
    return palette;
}

} // namespace solmek
