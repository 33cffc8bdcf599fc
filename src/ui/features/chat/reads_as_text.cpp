/*
 * Lets a painted widget reach assistive technology as static text. A property marks the widget,
 * and a factory installed on the first marking answers for marked widgets with an interface that
 * takes the name from a live source if there is one, else from the stored accessible name. Mark a
 * widget before its interface is first asked for, since Qt caches interfaces.
 */
#include "features/chat/reads_as_text.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace solmek {

namespace {

const char *const kReadsAsText = "solmekReadsAsText";

// Holds a live text's source; a child of the widget, so it goes with it.
class LiveTextSource : public QObject {
public:
    LiveTextSource(std::function<QString()> text, QObject *parent) : QObject(parent), m_text(std::move(text)) {}
    QString text() const { return m_text(); }

private:
    std::function<QString()> m_text;
};

LiveTextSource *liveSourceOf(const QObject *object)
{
    // No meta-object of its own: found by its C++ type.
    for (QObject *child : object->children()) {
        if (auto *source = dynamic_cast<LiveTextSource *>(child))
            return source;
    }
    return nullptr;
}

class ReadsAsTextAccessible : public QAccessibleWidget {
public:
    explicit ReadsAsTextAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (const LiveTextSource *source = liveSourceOf(object()))
                return source->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Null for an unmarked widget lets Qt go on to its other factories.
QAccessibleInterface *readsAsTextAccessible(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kReadsAsText).toBool())
        return new ReadsAsTextAccessible(widget);
    return nullptr;
}

void markReadsAsText(QWidget *widget)
{
    // The static initialiser runs once, so repeated marking does not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&readsAsTextAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kReadsAsText, true);
}

} // namespace

void readsAsText(QWidget *widget, const QString &text)
{
    markReadsAsText(widget);
    widget->setAccessibleName(text);
}

void readsAsLiveText(QWidget *widget, std::function<QString()> text)
{
    markReadsAsText(widget);
    // The lookup returns the first source it finds, so the old one must go before a new one is
    // added. Deleting null does nothing.
    delete liveSourceOf(widget);
    new LiveTextSource(std::move(text), widget);
}

void announceTextChanged(QWidget *widget)
{
    // Cheap while no assistive technology listens: the event is dropped unread.
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace solmek
