#pragma once

namespace solmek {

// The subjects page's own measures; its cards and notices look like the other kept lists.
struct SubjectsStyle {
    static constexpr int rowGap = 8;
    static constexpr int lineGap = 8;
    static constexpr int skeletonCount = 4;
    static constexpr int skeletonLineWidth = 140;
    static constexpr int aliasLines = 2;
    static constexpr int menuWidth = 200;
};

} // namespace solmek
