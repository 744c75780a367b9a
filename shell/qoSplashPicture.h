#pragma once
#include <QPixmap>

// The background picture of the splash and about windows.
QPixmap SplashPicture();
