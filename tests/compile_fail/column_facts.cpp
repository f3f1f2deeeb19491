// Compiles the core table of the columns; built with DOSEWICK_SHORT_COLUMN_FACTS, one entry short.
#include "core/columns.h"
#include "core/manifest_file.h"
