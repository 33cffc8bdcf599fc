// Precompiled Qt headers shared by the UI layer, the application and the widget tests.
#pragma once
#include "pch_core.h"
#include <QtWidgets>
