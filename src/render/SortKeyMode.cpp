/*
 * Defines the single process-wide depth key choice that WorldToCamera reads.
 */
#include "render/SortKeyMode.h"

int32_t SortKeyMode = SORT_KEY_SUM;
