/*
 * Keeps a label's picture in step with the theme. A binding object, child of the label and found
 * by its name, stores the render function and runs it at once and on each themeChanged signal.
 */
#include "kit/themed_pixmap.h"

#include "theme/app_theme.h"

#include <QLabel>

namespace solmek {
namespace {

// Holds the label's drawing; one per label, so a label drawn again keeps one connection.
class ThemedPixmapBinding : public QObject {
public:
    explicit ThemedPixmapBinding(QLabel *label) : QObject(label), m_label(label)
    {
        setObjectName(QStringLiteral("themedPixmapBinding"));
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ThemedPixmapBinding::draw);
    }

    void setRender(std::function<QPixmap()> render)
    {
        m_render = std::move(render);
        draw();
    }

private:
    void draw()
    {
        // An empty function leaves the present pixmap and stops further redraws.
        if (m_render)
            m_label->setPixmap(m_render());
    }

    QLabel *m_label;
    // Kept until it is replaced or the label is destroyed; whatever it captures must live as long.
    std::function<QPixmap()> m_render;
};

} // namespace

void setThemedPixmap(QLabel *label, std::function<QPixmap()> render)
{
    auto *binding = dynamic_cast<ThemedPixmapBinding *>(
        label->findChild<QObject *>(QStringLiteral("themedPixmapBinding"), Qt::FindDirectChildrenOnly));
    if (!binding)
        binding = new ThemedPixmapBinding(label);
    binding->setRender(std::move(render));
}

} // namespace solmek
