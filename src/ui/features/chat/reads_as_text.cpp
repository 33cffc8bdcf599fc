#include "features/chat/reads_as_text.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace solmek {

namespace {

const char *const kReadsAsText = "solmekReadsAsText";

QAccessibleInterface *readsAsTextAccessible(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kReadsAsText).toBool())
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void readsAsText(QWidget *widget, const QString &text)
{
    static const bool installed = [] {
        QAccessible::installFactory(&readsAsTextAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kReadsAsText, true);
    widget->setAccessibleName(text);
}

} // namespace solmek
