/*
 * Loads one user prompt by its key, shows it in an editor and stores what the editor saves. The
 * constructor puts up a spinner and starts load(), which ends in show(); from then on the editor's
 * save callback starts a save() for each request. Both coroutines can outlive the widget, so they
 * hold a guarded pointer to it and test that pointer before using members after a wait. Numbered
 * saves keep a late answer from replacing the text of a newer one.
 */
#include "features/profile/instructions_route.h"

#include "features/profile/instructions_page.h"
#include "features/profile/profile_editor_style.h"
#include "kit/elegant_toast.h"
#include "kit/progress_indicator.h"
#include "services/http/dio_exception.h"
#include "services/records/user_service.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("InstructionsRoute");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[InstructionsRoute] ") + line; }

// Turns a stored value into editable text: "abc" stays as it is, 3 becomes "3" and true becomes
// "true". Null, a missing key, an array or an object gives an empty string.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

InstructionsRoute::InstructionsRoute(const QString &key, QWidget *parent) : QWidget(parent), m_key(key)
{
    setObjectName(QStringLiteral("instructionsRoute"));
    m_stack = new QStackedLayout(this);
    auto *waiting = new QWidget;
    auto *column = new QVBoxLayout(waiting);
    auto *spinner = new CircularLoader;
    spinner->setFixedSize(ProfileEditorStyle::spinner, ProfileEditorStyle::spinner);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    // Started last, because a QCoro task runs at once up to its first real wait, and show() needs
    // the stack to exist.
    runDetached(load(), this, kTag);
}

// For example, "memeCreationPrompt" gives "Meme Creation", while a key that is not in the table
// comes back unchanged.
QString InstructionsRoute::titleFor(const QString &key)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("relevancePrompt"), QStringLiteral("Relevance Prompt")},
        {QStringLiteral("tweetCreationPrompt"), QStringLiteral("Tweet Creation")},
        {QStringLiteral("linkedinPostCreationPrompt"), QStringLiteral("LinkedIn Post Creation")},
        {QStringLiteral("posterCreationPrompt"), QStringLiteral("Poster Creation")},
        {QStringLiteral("videoCreationPrompt"), QStringLiteral("Video Creation")},
        {QStringLiteral("memeCreationPrompt"), QStringLiteral("Meme Creation")},
    };
    return titles.value(key, key);
}

// The guarded pointer also turns null if the page is deleted.
InstructionsPage *InstructionsRoute::currentPage() const { return m_page; }

QCoro::Task<void> InstructionsRoute::load()
{
    QPointer<InstructionsRoute> self(this);
    // The route may be gone when the read ends (its cancellation throws): keep no member in use.
    const QString key = m_key;
    QString text;
    try {
        auto reading = UserService::fetchUserPrompts(this);
        const QJsonValue prompts = co_await std::move(reading);
        if (prompts.isObject())
            text = textOf(prompts.toObject().value(key));
    } catch (const std::exception &e) {
        // Uses the local key, since the route may already be gone here. After a failure the text
        // stays empty and the editor still opens if the route is alive.
        log(QStringLiteral("Load failed for ") + key + QStringLiteral(": ") + failureMessage(e));
    }
    if (!self)
        co_return;
    show(text);
}

void InstructionsRoute::show(const QString &text)
{
    QPointer<InstructionsRoute> self(this);
    // The page's callback holds a guarded pointer, so a save asked for after the route is gone
    // does nothing.
    m_page = new InstructionsPage(titleFor(m_key), text, [self](QString edited) {
        if (self)
            runDetached(self->save(std::move(edited)), self.data(), kTag);
    });
    m_stack->addWidget(m_page);
    // Adding a page does not switch the stack to it; without this line the spinner would stay in
    // front.
    m_stack->setCurrentWidget(m_page);
    Q_EMIT loaded();
}

QCoro::Task<void> InstructionsRoute::save(QString text)
{
    QPointer<InstructionsRoute> self(this);
    // The number is taken before the wait, so it follows the order of the requests, not of the
    // answers. If save 2 answers first, m_appliedSave becomes 2, and save 1 then fails the test 1
    // > 2 and leaves the text alone.
    const quint64 mine = ++m_saves;
    const QString key = m_key;
    try {
        auto saving = UserService::updatePrompt(key, text);
        co_await std::move(saving);
    } catch (const std::exception &e) {
        log(QStringLiteral("Save failed for ") + key + QStringLiteral(": ") + failureMessage(e));
        if (self)
            showError(this, QStringLiteral("Failed to save"), QStringLiteral("Please try again."));
        co_return;
    }
    if (!self)
        co_return;
    // An older save answered after a newer one: the newer text stays the saved one.
    if (mine > m_appliedSave) {
        m_appliedSave = mine;
        if (m_page)
            m_page->markSaved(text);
    }
    // Shown for each save that succeeds while the route lives, including an older one whose text
    // was passed over above.
    showSuccess(this, QStringLiteral("Saved"));
}

} // namespace solmek
