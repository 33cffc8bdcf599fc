#include "state/floating_composer_session.h"

namespace solmek {

FloatingComposerSession::FloatingComposerSession(QObject *parent) : QObject(parent) {}

void FloatingComposerSession::setDraft(const QString &text)
{
    if (text == m_draft)
        return;
    m_draft = text;
    Q_EMIT changed();
}

} // namespace solmek
