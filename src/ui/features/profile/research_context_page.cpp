/*
 * Fills the shared text editor with the user's research context, reading it from the profile when
 * the caller has none, and stores it through UserService. Loading and saving are coroutines that
 * may outlive the page, so both check a guarded pointer after waiting. A successful run of either
 * moves the saved text forward, which is what the back question compares with.
 */
#include "features/profile/research_context_page.h"

#include "kit/elegant_toast.h"
#include "kit/page_intro_card.h"
#include "services/http/dio_exception.h"
#include "services/records/user_service.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ResearchContextPage");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ResearchContextPage] ") + line; }

PageIntroCard *introCard()
{
    return new PageIntroCard(
        QStringLiteral("profile.research-context"), QStringLiteral("About you"),
        QStringLiteral("What I know about you — your background, what you do, what matters to you. The richer this is, "
                       "the better I can act on your behalf."),
        std::nullopt,
        QStringLiteral(
            "I'm running for state assembly in Coimbatore South — my opponent is the incumbent of 12 years."));
}

} // namespace

ResearchContextPage::ResearchContextPage(const QString &researchContext, QWidget *parent)
    : ProfileTextEditor(QStringLiteral("About You"), researchContext, introCard(), parent)
{
    setObjectName(QStringLiteral("researchContextPage"));
    field()->setAccessibleName(QStringLiteral("About You"));
    if (researchContext.isEmpty()) {
        // Must come before fetchContent(), which starts running at once and ends the loading state
        // itself.
        setLoading(true);
        runDetached(fetchContent(), this, kTag);
    }
}

QString ResearchContextPage::researchContextOf(const QJsonValue &body)
{
    // A body that is not an object becomes an empty object, and a missing, null or numeric value
    // is not a string, so {"researchContext": 5} gives an empty text.
    const QJsonValue value = body.toObject().value(QStringLiteral("researchContext"));
    return value.isString() ? value.toString() : QString();
}

QCoro::Task<void> ResearchContextPage::fetchContent()
{
    QPointer<ResearchContextPage> self(this);
    QString text;
    try {
        auto request = UserService::readUserProfile(this);
        const QJsonValue body = co_await std::move(request);
        // An answer with no body reads as an empty text, not as a load that never ends.
        text = researchContextOf(body);
    } catch (const std::exception &e) {
        // The failure is only logged; the code below runs either way, so the skeleton still goes
        // away.
        log(QStringLiteral("Error fetching content: ") + failureMessage(e));
    }
    if (!self)
        co_return;
    // Saved text and field get the same value.
    setSavedText(text);
    field()->setPlainText(text);
    setLoading(false);
}

void ResearchContextPage::saveNow() { runDetached(saveContent(), this, kTag); }

QCoro::Task<bool> ResearchContextPage::saveBeforeLeaving()
{
    auto saving = saveContent();
    const bool ok = co_await std::move(saving);
    co_return ok;
}

QCoro::Task<bool> ResearchContextPage::saveContent()
{
    // If "Save" is still running when the back question asks for another save, this one returns
    // false and the page stays.
    if (m_saving)
        co_return false;
    QPointer<ResearchContextPage> self(this);
    // The field stays editable during the request, so the text sent is kept here.
    const QString edited = text();
    m_saving = true;
    setSaving(true);
    bool ok = true;
    try {
        // Sent untrimmed; the cached profile is dropped once it is stored.
        auto saving = UserService::updateProfile(QJsonObject{{QStringLiteral("researchContext"), edited}});
        co_await std::move(saving);
    } catch (const std::exception &e) {
        ok = false;
        log(QStringLiteral("Error saving content: ") + failureMessage(e));
    }
    // The result is still returned, but no member is touched once the page is gone.
    if (!self)
        co_return ok;
    // Cleared on success and failure alike, so a failed save can be tried again.
    m_saving = false;
    setSaving(false);
    if (!ok) {
        showError(this, QStringLiteral("Failed to save"), QStringLiteral("Please try again."));
        co_return false;
    }
    // Takes the text that was sent, not the current one: if "abc" was sent and the field now holds
    // "abcd", the page still counts as changed.
    setSavedText(edited);
    showSuccess(this, QStringLiteral("Research context saved"));
    co_return true;
}

} // namespace solmek
