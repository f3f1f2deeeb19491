// Compiles the main window's table of the columns; built with DOSEWICK_SHORT_COLUMN_VIEWS, one entry short.
#include "ui/main/column_views.h"
