#include "features/profile/instructions_page.h"

#include "platform/router/url_router.h"

#include <QVariant>

namespace solmek {

InstructionsPage::InstructionsPage(const QString &title, const QString &text, SaveAction onSave, QWidget *parent)
    : ProfileTextEditor(title, text, nullptr, parent), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("instructionsPage"));
}

void InstructionsPage::saveNow()
{
    const QString edited = text();
    if (m_onSave) {
        m_onSave(edited);
        return;
    }
    Q_EMIT saved(edited);
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop(QVariant(edited));
}

QCoro::Task<bool> InstructionsPage::saveBeforeLeaving()
{
    // The route's save reports by itself and the page stays; without one the page has closed.
    saveNow();
    co_return false;
}

} // namespace solmek
