#include "kit/decorative_glyph.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace solmek {

namespace {

const char *const kMarked = "kitDecorativeGlyph";

class Interface : public QAccessibleWidget {
public:
    explicit Interface(QWidget *w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(kMarked).toBool())
        return nullptr;
    return new Interface(static_cast<QWidget *>(object));
}

} // namespace

void DecorativeGlyph::mark(QWidget *widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kMarked, true);
    // An interface made before the mark would keep reading the glyph: it goes, and the next
    // query makes the nameless one.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        made && made->role() != QAccessible::Graphic)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace solmek
