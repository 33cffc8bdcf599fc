#include "providers/zoom_provider.h"

#include "platform/preferences.h"

#include <cmath>

namespace solmek {

ZoomProvider::ZoomProvider(QObject *parent) : QObject(parent)
{
    const QVariant saved = Preferences::value(QString::fromLatin1(preferenceKey));
    bool ok = false;
    const double factor = saved.toDouble(&ok);
    if (saved.isValid() && ok && std::isfinite(factor) && factor > 0)
        m_factor = factor;
}

} // namespace solmek
