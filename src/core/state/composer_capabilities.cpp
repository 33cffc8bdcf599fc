/*
 * Builds capability objects from options and hands them out through shared handles.
 */
#include "state/composer_capabilities.h"

#include <utility>

namespace solmek {

// An explicit default mode wins; otherwise a literal binding selects `you`. The test reads the
// member because the option has already been moved from.
ComposerCapabilities::ComposerCapabilities(Options options)
    : m_literalBinding(std::move(options.literalBinding)),
      m_defaultMode(options.defaultMode.value_or(m_literalBinding ? ComposerMode::you : ComposerMode::youPlusAiRefine)),
      m_paPending(options.paPending)
{
}

ComposerCapabilities::Ptr ComposerCapabilities::make(Options options)
{
    return Ptr(new ComposerCapabilities(std::move(options)));
}

ComposerCapabilities::Ptr ComposerCapabilities::make() { return make(Options{}); }

const ComposerCapabilities::Ptr &ComposerCapabilities::aiOnly()
{
    static const Ptr instance = make();
    return instance;
}

} // namespace solmek
