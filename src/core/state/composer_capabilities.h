#pragma once

#include "state/composer_mode.h"
#include "state/literal_send_binding.h"

#include <memory>
#include <optional>

namespace solmek {

// What the current screen lets the floating composer do. Capabilities are compared by identity
// (two records made separately are different even with equal fields), so they are handed around
// as shared pointers to one immutable record.
class ComposerCapabilities {
public:
    struct Options {
        std::optional<LiteralSendBinding> literalBinding = std::nullopt;
        // None: `you` with a binding, `youPlusAiRefine` without.
        std::optional<ComposerMode> defaultMode = std::nullopt;
        bool paPending = false;
    };
    using Ptr = std::shared_ptr<const ComposerCapabilities>;

    // A new record: make({.literalBinding = binding}).
    static Ptr make(Options options);
    static Ptr make();
    // Made once: no binding, `youPlusAiRefine`, no pending draft. Recognised by identity.
    static const Ptr &aiOnly();

    const std::optional<LiteralSendBinding> &literalBinding() const { return m_literalBinding; }
    ComposerMode defaultMode() const { return m_defaultMode; }
    bool paPending() const { return m_paPending; }

private:
    explicit ComposerCapabilities(Options options);

    std::optional<LiteralSendBinding> m_literalBinding;
    ComposerMode m_defaultMode;
    bool m_paPending;
};

} // namespace solmek
