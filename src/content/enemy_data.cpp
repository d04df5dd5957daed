#include "content/enemy_data.h"

// EnemyData is a plain record; this file keeps the one-record-per-pair layout of the folder.
