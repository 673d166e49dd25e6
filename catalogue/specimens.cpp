#include "catalogue/specimens.h"
