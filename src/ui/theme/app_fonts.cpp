#include "theme/app_fonts.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace solmek {
namespace {

struct LoadedFonts {
    bool attempted = false;
    bool ok = true;
    QString textFamily = QStringLiteral("Inter");
    QString iconFamily;
};

LoadedFonts &loaded()
{
    static LoadedFonts fonts;
    return fonts;
}

// A font stored uncompressed in the binary is handed over in place; only a compressed one is
// unpacked into a copy.
int addFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

// The bundled text weights by file name.
constexpr std::pair<const char *, int> kTextWeights[] = {{"Light", QFont::Light},
                                                         {"Regular", QFont::Normal},
                                                         {"Medium", QFont::Medium},
                                                         {"SemiBold", QFont::DemiBold},
                                                         {"Bold", QFont::Bold}};

// The weights in which `family` is installed on the system, upright only.
QList<int> installedUprightWeights(const QString &family)
{
    QList<int> weights;
    if (!QFontDatabase::hasFamily(family))
        return weights;
    for (const QString &style : QFontDatabase::styles(family)) {
        if (!QFontDatabase::italic(family, style))
            weights.append(QFontDatabase::weight(family, style));
    }
    return weights;
}

} // namespace

bool AppFonts::ensureLoaded()
{
    LoadedFonts &f = loaded();
    if (f.attempted || !qApp)
        return f.ok;
    f.attempted = true;
    const QList<int> installed = installedUprightWeights(f.textFamily);
    for (const auto &[weight, value] : kTextWeights) {
        // The same family already installed is what renders anyway; registering the bundled
        // copy would only read its whole file once more (about 1.3 MB of the five).
        if (installed.contains(value))
            continue;
        const QString path = QStringLiteral(":/fonts/Inter-%1.otf").arg(QLatin1String(weight));
        const int id = addFont(path);
        if (id < 0) {
            qDebug().noquote() << QStringLiteral("[AppFonts] Could not load %1").arg(path);
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            f.textFamily = families.first();
    }
    const int iconId = addFont(QStringLiteral(":/fonts/lucide.ttf"));
    if (iconId < 0) {
        qDebug().noquote() << QStringLiteral("[AppFonts] Could not load the icon font");
        f.ok = false;
    } else {
        const QStringList families = QFontDatabase::applicationFontFamilies(iconId);
        f.iconFamily = families.isEmpty() ? QString() : families.first();
        // Pages ask for the icon font by its kit name.
        if (!f.iconFamily.isEmpty() && f.iconFamily != QLatin1String("Lucide200"))
            QFont::insertSubstitution(QStringLiteral("Lucide200"), f.iconFamily);
    }
    return f.ok;
}

void AppFonts::warmUp()
{
    if (!qApp)
        return;
    ensureLoaded();
    // Metrics make the font database match the families and open their engines. The icon font
    // is measured on an icon: letters it lacks would open a fallback font as well.
    QFont text(loaded().textFamily);
    text.setPixelSize(14);
    QFontMetrics(text).horizontalAdvance(QStringLiteral("Sign in"));
    QFontMetrics(LucideIcon::font(14)).horizontalAdvance(LucideIcon::text(Glyph::check));
}

QString AppFonts::fallbackFamily()
{
    ensureLoaded();
    return loaded().textFamily;
}

QString AppFonts::iconFamily()
{
    ensureLoaded();
    return loaded().iconFamily.isEmpty() ? QStringLiteral("Lucide200") : loaded().iconFamily;
}

QFont LucideIcon::font(int pixelSize)
{
    QFont font(AppFonts::iconFamily());
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString LucideIcon::text(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

void LucideIcon::paint(QPainter &painter, const QRectF &rect, char32_t codePoint, int pixelSize, const QColor &color)
{
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text(codePoint));
    painter.restore();
}

QPixmap LucideIcon::pixmap(char32_t codePoint, int pixelSize, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pm(QSize(pixelSize, pixelSize) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, pixelSize, pixelSize), codePoint, pixelSize, color);
    return pm;
}

QIcon LucideIcon::icon(char32_t codePoint, int pixelSize, const QColor &color)
{
    QIcon icon;
    icon.addPixmap(pixmap(codePoint, pixelSize, color, 1.0));
    icon.addPixmap(pixmap(codePoint, pixelSize, color, 2.0));
    return icon;
}

} // namespace solmek
