#pragma once
#include <QIcon>
#include <QImage>

// The program's icon, and the other one the splash window and the boss mode show.
QIcon ProgramIcon();
// The program's icon drawn at a size, for the desktop's icon theme.
QImage ProgramIconPicture(int side);
QIcon SplashIcon();
