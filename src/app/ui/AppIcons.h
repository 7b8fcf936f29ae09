#pragma once
#include <QIcon>

// The program's icon, and the other one the splash window and the boss mode show.
QIcon ProgramIcon();
QIcon SplashIcon();
