/*
 * Defines the errors of the onboarding plan calls in two families that share only
 * std::runtime_error. Refusals derive from OnboardingPlanException and their text begins with the
 * class name; OnboardingPlanError stands apart, so a handler for the first family does not catch
 * it. Each constructor builds the full text once, and the base offers it as what() and toString().
 * Data a caller may need, such as a message or a list of blockers, is kept beside that text so
 * that nobody has to parse it back out.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

// A refusal of an onboarding plan call that a page must tell apart from an empty plan. what()
// and toString() give the text form the log and the pages print.
class OnboardingPlanException : public std::runtime_error {
public:
    // Keeps the text twice: as UTF-8 for what() and as a QString, so toString() needs no
    // conversion back.
    explicit OnboardingPlanException(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString toString() const { return m_text; }

private:
    QString m_text;
};

// A refusal that carries the server's words (or the client's fallback).
class OnboardingPlanMessageException : public OnboardingPlanException {
public:
    // Each subclass passes its own name as a literal, so renaming a class means changing that
    // literal too. With the message "bad" a WatchPlanValidationException has the text
    // "WatchPlanValidationException: bad", while message() returns just "bad".
    OnboardingPlanMessageException(const char *name, const QString &message)
        : OnboardingPlanException(QLatin1String(name) + QStringLiteral(": ") + message), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A reply an onboarding plan client cannot use ("Unexpected response from …"), or a 400/404 of a
// row patch; the text is the message alone.
class OnboardingPlanError : public std::runtime_error {
public:
    // what() and message() carry the same words here, with no class name in front, and there is no
    // toString().
    explicit OnboardingPlanError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// No goals are committed yet, so there is no connection plan (409).
class ConnectionPlanNoGoalsException : public OnboardingPlanException {
public:
    // Takes no arguments: the type alone tells a handler what happened, and the fixed text is for
    // printing.
    ConnectionPlanNoGoalsException()
        : OnboardingPlanException(QStringLiteral("ConnectionPlanNoGoalsException: no committed goals"))
    {
    }
};

// ---- watch plan ----
class WatchPlanConflictException : public OnboardingPlanException {
public:
    WatchPlanConflictException()
        : OnboardingPlanException(QStringLiteral("WatchPlanConflictException: already activated"))
    {
    }
};
class WatchPlanValidationException : public OnboardingPlanMessageException {
public:
    // Adds only a type to catch and the name that heads the text; message() comes from the base.
    explicit WatchPlanValidationException(const QString &message)
        : OnboardingPlanMessageException("WatchPlanValidationException", message)
    {
    }
};

// ---- plan sheets ----
class PlanSheetsNoGoalsException : public OnboardingPlanException {
public:
    // Ends in the same words as ConnectionPlanNoGoalsException but is unrelated by type; a handler
    // meant for both needs the common base or two clauses.
    PlanSheetsNoGoalsException()
        : OnboardingPlanException(QStringLiteral("PlanSheetsNoGoalsException: no committed goals"))
    {
    }
};
class PlanSheetAlreadyApprovedException : public OnboardingPlanException {
public:
    // The text is the bare class name, without a colon or explanation.
    PlanSheetAlreadyApprovedException() : OnboardingPlanException(QStringLiteral("PlanSheetAlreadyApprovedException"))
    {
    }
};
class PlanSheetValidationException : public OnboardingPlanMessageException {
public:
    explicit PlanSheetValidationException(const QString &message)
        : OnboardingPlanMessageException("PlanSheetValidationException", message)
    {
    }
};

// ---- rules plan ----
class RulesPlanNoGoalsException : public OnboardingPlanException {
public:
    // Without a message the text still ends in ": ", but message() returns nullopt, so a caller
    // can tell "none given" from an empty one. That optional is also why it does not use
    // OnboardingPlanMessageException, whose message() is a plain QString.
    explicit RulesPlanNoGoalsException(const std::optional<QString> &message)
        : OnboardingPlanException(QStringLiteral("RulesPlanNoGoalsException: ") + message.value_or(QString())),
          m_message(message)
    {
    }
    std::optional<QString> message() const { return m_message; }

private:
    std::optional<QString> m_message;
};
class RulesPlanConflictException : public OnboardingPlanException {
public:
    // Separate from WatchPlanConflictException, so catching one conflict does not catch the other.
    RulesPlanConflictException()
        : OnboardingPlanException(QStringLiteral("RulesPlanConflictException: already committed"))
    {
    }
};
class RulesPlanValidationException : public OnboardingPlanMessageException {
public:
    explicit RulesPlanValidationException(const QString &message)
        : OnboardingPlanMessageException("RulesPlanValidationException", message)
    {
    }
};

// ---- review plan ----
class ReviewPlanAlreadyActivatedException : public OnboardingPlanException {
public:
    ReviewPlanAlreadyActivatedException()
        : OnboardingPlanException(QStringLiteral("ReviewPlanAlreadyActivatedException: already activated"))
    {
    }
};
class ReviewPlanBlockersException : public OnboardingPlanException {
public:
    // Blockers "a" and "b" give "ReviewPlanBlockersException: a; b"; an empty list leaves only the
    // prefix. The list itself is kept because a blocker may contain "; ", which would make
    // splitting the text unreliable.
    explicit ReviewPlanBlockersException(const QStringList &blockers)
        : OnboardingPlanException(QStringLiteral("ReviewPlanBlockersException: ") +
                                  blockers.join(QStringLiteral("; "))),
          m_blockers(blockers)
    {
    }
    QStringList blockers() const { return m_blockers; }

private:
    QStringList m_blockers;
};
// These two have no text form of their own: their class name stands in.
class ReviewPlanInvalidCronException : public OnboardingPlanException {
public:
    // The message does not appear in what() or toString(), so code that prints only those loses it
    // and has to call message(). The class is not an OnboardingPlanMessageException either, so a
    // handler for that type misses it.
    explicit ReviewPlanInvalidCronException(const QString &message)
        : OnboardingPlanException(QStringLiteral("ReviewPlanInvalidCronException")), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
class ReviewPlanGoalNotFoundException : public OnboardingPlanException {
public:
    ReviewPlanGoalNotFoundException() : OnboardingPlanException(QStringLiteral("ReviewPlanGoalNotFoundException")) {}
};

// ---- row patch and brand kit ----
class RowPatchConflictException : public OnboardingPlanException {
public:
    RowPatchConflictException()
        : OnboardingPlanException(QStringLiteral("RowPatchConflictException: sheet already approved"))
    {
    }
};
class RowPatchUnprocessableException : public OnboardingPlanMessageException {
public:
    // Belongs to the refusals, whereas a 400 or 404 of a row patch is an OnboardingPlanError; a
    // caller that handles both has to catch both families.
    explicit RowPatchUnprocessableException(const QString &message)
        : OnboardingPlanMessageException("RowPatchUnprocessableException", message)
    {
    }
};
class BrandKitAckValidationException : public OnboardingPlanMessageException {
public:
    explicit BrandKitAckValidationException(const QString &message)
        : OnboardingPlanMessageException("BrandKitAckValidationException", message)
    {
    }
};

} // namespace solmek
