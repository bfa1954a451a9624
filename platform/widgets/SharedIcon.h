#pragma once

#include <QIcon>

// The icon that `make` draws, made once per application run and shared by
// every control that shows it. It is dropped when the application ends, as
// pixmaps must go before the application does.
QIcon SharedIcon(QIcon (*make)());
