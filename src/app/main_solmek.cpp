// Brand entry of the solmek build: fixes the brand, then runs the shared start-up.
#include "main.h"

#include "config/brand_config.h"

int main(int argc, char *argv[])
{
    solmek::BrandConfig::initialize();
    return solmek::runApplication(argc, argv);
}
