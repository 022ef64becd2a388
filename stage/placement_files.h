/*
 * Loads a stage's items and audience positions, or empties its item slots.
 */
#pragma once
#include "stage/items.h"

void ClearItems(ItemSet& items);
void ReadItemFile(ItemSet& items, int stage);
void ReadAudienceFile(ItemSet& items, int stage);
