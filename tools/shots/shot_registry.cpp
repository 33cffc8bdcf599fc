#include "shot_registry.h"

namespace solmek::shots {

bool ShotRegistry::add(Shot shot)
{
    all().append(std::move(shot));
    return true;
}

QList<Shot> &ShotRegistry::all()
{
    static QList<Shot> shots;
    return shots;
}

} // namespace solmek::shots
