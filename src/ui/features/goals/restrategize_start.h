#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// Opens a strategy-authoring session about a goal (and the strategy it replaces) and takes
// the user into its conversation with a first message written. The conversation id, or none
// when nothing was opened or the page has gone meanwhile (a failure still says so).
QCoro::Task<std::optional<QString>> showRestrategizeDialog(QWidget *page, QString goalId,
                                                           std::optional<QString> existingStrategyId = std::nullopt,
                                                           std::optional<QString> goalLabel = std::nullopt);

// The first message of the new conversation.
QString buildRestrategizeInitialPrompt(const std::optional<QString> &goalLabel);

} // namespace solmek
